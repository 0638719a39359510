#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

The engine is built bottom-up: base, then scene and datapack, then renderer
and audio, then the game loop, and the game on top. An include names its
folder ("renderer/sheet.hpp"), so the folder tells the layer. With --counts
it also prints how many includes run from each layer to each other one.
"""
import pathlib
import re
import sys

LAYERS = {
    "base": 0,
    "scene": 1,
    "datapack": 1,
    "renderer": 2,
    "audio": 2,
    "gameloop": 3,
    "objects": 4,
    "systems": 4,
    "scenes": 4,
}
GAME = 4
ROOTS = [pathlib.Path("engine/src"), pathlib.Path("src")]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of(relative):
    head = relative.split("/", 1)[0]
    if head == "main.cpp" or LAYERS.get(head) == GAME:
        return "game", GAME
    return head if head in LAYERS else None, LAYERS.get(head)


def main():
    root = pathlib.Path(sys.argv[0]).resolve().parent.parent
    counts = {}
    faults = []
    for base in ROOTS:
        for path in sorted((root / base).rglob("*")):
            if path.suffix not in (".hpp", ".cpp"):
                continue
            own_name, own = layer_of(path.relative_to(root / base).as_posix())
            if own is None:
                continue
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target_name, theirs = layer_of(target)
                if theirs is None:
                    continue
                if own_name != target_name:
                    key = (own_name, target_name)
                    counts[key] = counts.get(key, 0) + 1
                if theirs > own:
                    faults.append(f"{path.relative_to(root)}: includes {target} from a higher layer")
    if "--counts" in sys.argv[1:]:
        for (source, target), count in sorted(counts.items()):
            print(f"{source:>9} -> {target:<9} {count}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run up the layers")
        return 1
    print("layers: no include runs up")
    return 0


if __name__ == "__main__":
    sys.exit(main())
