#!/usr/bin/env python3
"""The layer check on small made-up trees: one including file per case."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

# name, including file, included header, expected fault (None: the tree passes)
CASES = [
    ("down_one_floor", "engine/src/renderer/sheet.cpp", "datapack/data_id.hpp", None),
    ("down_to_base", "engine/src/gameloop/clock.cpp", "base/panic.hpp", None),
    ("subfolder_to_its_parent", "engine/src/renderer/opengl/gl_frame.cpp", "renderer/sheet.hpp", None),
    ("parent_to_its_subfolder", "engine/src/audio/openal_audio.cpp", "audio/openal/al_device.hpp", None),
    ("game_onto_the_engine", "src/objects/body.hpp", "gameloop/game_control.hpp", None),
    ("game_down_its_floors", "src/main.cpp", "objects/body.hpp", None),
    ("game_subfolder_to_its_parent", "src/systems/skater/skater_tick.hpp", "systems/sprite_pass.hpp", None),
    ("up_one_floor", "engine/src/base/log.cpp", "scene/entity.hpp", "from a higher layer"),
    ("engine_onto_the_game", "engine/src/gameloop/clock.cpp", "objects/body.hpp", "from a higher layer"),
    ("game_up_its_floors", "src/systems/tree_thinker.hpp", "scenes/play_scene.hpp", "from a higher layer"),
    ("renderer_beside_audio", "engine/src/renderer/sheet.cpp", "audio/sound.hpp", "from a sibling layer"),
    ("audio_beside_renderer", "engine/src/audio/openal/al_source.cpp", "renderer/sheet.hpp", "from a sibling layer"),
    ("scene_beside_datapack", "engine/src/scene/scene.hpp", "datapack/data_id.hpp", "from a sibling layer"),
    ("datapack_beside_scene", "engine/src/datapack/data_store.hpp", "scene/entity.hpp", "from a sibling layer"),
    ("folder_in_no_layer", "src/world/street.cpp", "objects/body.hpp", "is in no layer"),
]


def check(tree, *arguments):
    """Runs a copy of the script from the made-up tree, as it runs from the repository."""
    script = tree / "scripts" / "check-layers.py"
    script.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy(SCRIPT, script)
    return subprocess.run([sys.executable, str(script), *arguments], capture_output=True, text=True, check=False)


def write(tree, relative, text):
    path = tree / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


class CheckLayers(unittest.TestCase):
    def fresh_tree(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        return pathlib.Path(folder.name)

    def test_cases(self):
        for name, including, included, fault in CASES:
            with self.subTest(name):
                tree = self.fresh_tree()
                write(tree, including, f'#include "{included}"\n')
                result = check(tree)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{including}: ", result.stdout)
                    self.assertIn(fault, result.stdout)

    def test_counts_per_layer_and_game_folder(self):
        tree = self.fresh_tree()
        write(tree, "engine/src/renderer/opengl/gl_frame.cpp",
              '#include "renderer/sheet.hpp"\n#include "datapack/data_id.hpp"\n#include "base/log.hpp"\n')
        write(tree, "engine/src/renderer/sheet.hpp", '#include "datapack/data_id.hpp"\n')
        write(tree, "src/systems/skater/skater_tick.hpp", '#include "objects/body.hpp"\n')
        result = check(tree, "--counts")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout.splitlines(), [
            " renderer -> base      1",
            " renderer -> datapack  2",
            "  systems -> objects   1",
            "layers: every include runs down",
        ])


if __name__ == "__main__":
    unittest.main()
