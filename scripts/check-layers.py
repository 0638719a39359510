#!/usr/bin/env python3
"""Fails when a source file includes a header from above or beside its own layer.

The engine is built bottom-up, floor by floor: base; then scene, datapack and
start-up (which stands on base and SDL alone); then renderer and audio; then
the game loop. The game stands on top with its own floors: objects, then
systems, then scenes, then main.cpp. A file may include from its own layer and
from any floor below it, never from a floor above nor from another layer of
its own floor (renderer and audio know nothing of each other, nor do scene,
datapack and start-up). A layer is a root (engine/src or src) with its first
folder and everything beneath it: renderer/opengl belongs to renderer, so the
two include each other freely, and a game folder named like an engine layer is
not that layer. A source file in a folder that is in no layer is a fault too,
so that a new folder gets its place in the order; a layer whose folder does
not exist yet holds no file and passes.

Each include is found as the compiler finds it: a quoted one first beside the
including file, then below the including file's own root, then below the
other root (where the engine's compiler would not look, so that an engine
file naming a game header is reported rather than passed over). An include
found in neither root (<SDL.h>, <fmt/core.h>) is not the project's and is
left alone. A path through a parent folder ("../scenes/x.hpp") and a project
header in angle brackets are faults wherever they lead: an include names its
folder from the root, in quotes.

With --counts it also prints how many includes run from each layer to each
other one.
"""
import pathlib
import re
import sys

# Each root with its floors, bottom up; the game's floors stand above the engine's.
FLOORS = [
    ("engine/src", [["base"], ["scene", "datapack", "startup"], ["renderer", "audio"], ["gameloop"]]),
    ("src", [["objects"], ["systems"], ["scenes"], ["main.cpp"]]),
]
# Each layer's floor number, counted up through both roots; a layer is
# (root, first folder).
FLOOR_OF = {
    (base, layer): floor
    for floor, (base, layers) in enumerate((base, layers) for base, floors in FLOORS for layers in floors)
    for layer in layers
}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.MULTILINE)


def shown_layer(layer):
    """A layer's folder name, with its root when the other root has a layer of that name."""
    base, folder = layer
    if sum(1 for _, name in FLOOR_OF if name == folder) > 1:
        return f"{base}/{folder}"
    return folder


def locate(root, path):
    """The (root, path below it) of an existing file in the project, or None."""
    if not path.is_file():
        return None
    real = path.resolve()
    for base, _ in FLOORS:
        if real.is_relative_to((root / base).resolve()):
            return base, real.relative_to((root / base).resolve())
    return None


def find_include(root, own_base, including, target, quoted):
    """Where the compiler would find an include, as locate() gives it."""
    candidates = [including.parent / target] if quoted else []
    candidates += [root / base / target for base in sorted((b for b, _ in FLOORS), key=lambda b: b != own_base)]
    for candidate in candidates:
        found = locate(root, candidate)
        if found is not None:
            return found
    return None


def main():
    root = pathlib.Path(sys.argv[0]).resolve().parent.parent
    counts = {}
    faults = []
    for base, _ in FLOORS:
        for path in sorted((root / base).rglob("*")):
            if path.suffix not in (".hpp", ".cpp"):
                continue
            shown = path.relative_to(root)
            own = (base, path.relative_to(root / base).parts[0])
            if own not in FLOOR_OF:
                faults.append(f"{shown}: is in no layer")
                continue
            for quoted_target, angled_target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = quoted_target or angled_target
                if ".." in pathlib.PurePosixPath(target).parts:
                    faults.append(f"{shown}: includes {target} through a parent folder")
                    continue
                found = find_include(root, base, path, target, quoted=bool(quoted_target))
                if found is None:
                    continue
                if angled_target:
                    faults.append(f"{shown}: includes <{target}>, a project header, in angle brackets")
                theirs = (found[0], found[1].parts[0])
                if theirs not in FLOOR_OF or theirs == own:
                    continue
                counts[(own, theirs)] = counts.get((own, theirs), 0) + 1
                if FLOOR_OF[theirs] > FLOOR_OF[own]:
                    faults.append(f"{shown}: includes {target} from a higher layer")
                elif FLOOR_OF[theirs] == FLOOR_OF[own]:
                    faults.append(f"{shown}: includes {target} from a sibling layer")
    if "--counts" in sys.argv[1:]:
        rows = sorted((shown_layer(source), shown_layer(target), count) for (source, target), count in counts.items())
        for source, target, count in rows:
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
