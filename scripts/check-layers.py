#!/usr/bin/env python3
"""Fails when a source file includes a header from above or beside its own layer.

The engine is built bottom-up, floor by floor: base; then scene and datapack;
then renderer and audio; then the game loop. The game stands on top with its
own floors: objects, then systems, then scenes, then main.cpp. A file may
include from its own layer and from any floor below it, never from a floor
above nor from the other layer of its own floor (renderer and audio know
nothing of each other). A layer is the first folder under engine/src or src,
with everything beneath it: renderer/opengl belongs to renderer, so the two
include each other freely. An include names its folder ("renderer/sheet.hpp"),
so the folder tells the layer. A source file in a folder that is in no layer
is a fault too, so that a new folder gets its place in the order.

With --counts it also prints how many includes run from each layer to each
other one.
"""
import pathlib
import re
import sys

# Each root with its floors, bottom up; the game's floors stand above the engine's.
FLOORS = [
    ("engine/src", [["base"], ["scene", "datapack"], ["renderer", "audio"], ["startup"], ["gameloop"]]),
    ("src", [["objects"], ["systems"], ["scenes"], ["main.cpp"]]),
]
# Each layer's floor number, counted up through both roots.
FLOOR_OF = {
    layer: floor
    for floor, layers in enumerate(layers for _, floors in FLOORS for layers in floors)
    for layer in layers
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of(relative):
    return relative.split("/", 1)[0]


def main():
    root = pathlib.Path(sys.argv[0]).resolve().parent.parent
    counts = {}
    faults = []
    for base, _ in FLOORS:
        for path in sorted((root / base).rglob("*")):
            if path.suffix not in (".hpp", ".cpp"):
                continue
            shown = path.relative_to(root)
            own = layer_of(path.relative_to(root / base).as_posix())
            if own not in FLOOR_OF:
                faults.append(f"{shown}: is in no layer")
                continue
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                theirs = layer_of(target)
                if theirs not in FLOOR_OF or theirs == own:
                    continue
                counts[(own, theirs)] = counts.get((own, theirs), 0) + 1
                if FLOOR_OF[theirs] > FLOOR_OF[own]:
                    faults.append(f"{shown}: includes {target} from a higher layer")
                elif FLOOR_OF[theirs] == FLOOR_OF[own]:
                    faults.append(f"{shown}: includes {target} from a sibling layer")
    if "--counts" in sys.argv[1:]:
        for (source, target), count in sorted(counts.items()):
            print(f"{source:>9} -> {target:<9} {count}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s): includes must run down the layers")
        return 1
    print("layers: every include runs down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
