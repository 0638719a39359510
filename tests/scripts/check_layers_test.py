#!/usr/bin/env python3
"""The layer check on small made-up trees: one including file per case."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

# name, including file, its include line's target (quotes or brackets
# included), the project files the tree holds beside the including one,
# expected fault (None: the tree passes)
CASES = [
    ("down_one_floor", "engine/src/renderer/sheet.cpp", '"datapack/data_id.hpp"', "engine/src/datapack/data_id.hpp", None),
    ("down_to_base", "engine/src/gameloop/clock.cpp", '"base/panic.hpp"', "engine/src/base/panic.hpp", None),
    ("subfolder_to_its_parent", "engine/src/renderer/opengl/gl_frame.cpp", '"renderer/sheet.hpp"',
     "engine/src/renderer/sheet.hpp", None),
    ("parent_to_its_subfolder", "engine/src/renderer/backend_registry.cpp",
     '"renderer/opengl/opengl_backend.hpp"', "engine/src/renderer/opengl/opengl_backend.hpp", None),
    ("game_onto_the_engine", "src/objects/body.hpp", '"gameloop/game_control.hpp"',
     "engine/src/gameloop/game_control.hpp", None),
    ("game_down_its_floors", "src/main.cpp", '"objects/body.hpp"', "src/objects/body.hpp", None),
    ("game_subfolder_to_its_parent", "src/systems/skater/skater_tick.hpp", '"systems/sprite_pass.hpp"',
     "src/systems/sprite_pass.hpp", None),
    ("beside_itself_without_its_folder", "engine/src/renderer/opengl/gl_context.cpp", '"gl_functions.hpp"',
     "engine/src/renderer/opengl/gl_functions.hpp", None),
    ("beside_itself_before_the_root", "src/systems/skater/skater_tick.cpp", '"scenes/lanes.hpp"',
     ("src/systems/skater/scenes/lanes.hpp", "src/scenes/lanes.hpp"), None),
    ("start_up_down_to_base", "engine/src/startup/launch.cpp", '"base/log.hpp"', "engine/src/base/log.hpp", None),
    ("renderer_down_to_start_up", "engine/src/renderer/sheet.cpp", '"startup/launch.hpp"',
     "engine/src/startup/launch.hpp", None),
    ("game_loop_onto_start_up", "engine/src/gameloop/gameloop.cpp", '"startup/launch.hpp"',
     "engine/src/startup/launch.hpp", None),
    ("library_header_in_angle_brackets", "engine/src/renderer/window.cpp", "<SDL.h>", (), None),
    ("library_folder_named_like_a_layer", "engine/src/renderer/window.cpp", "<audio/sound.hpp>", (), None),
    ("unknown_quoted_header", "src/objects/body.hpp", '"vendor/table.hpp"', (), None),
    ("up_one_floor", "engine/src/base/log.cpp", '"scene/entity.hpp"', "engine/src/scene/entity.hpp",
     "from a higher layer"),
    ("engine_onto_the_game", "engine/src/gameloop/clock.cpp", '"objects/body.hpp"', "src/objects/body.hpp",
     "from a higher layer"),
    ("game_up_its_floors", "src/systems/tree_thinker.hpp", '"scenes/play_scene.hpp"', "src/scenes/play_scene.hpp",
     "from a higher layer"),
    ("start_up_onto_the_game_loop", "engine/src/startup/launch.cpp", '"gameloop/gameloop.hpp"',
     "engine/src/gameloop/gameloop.hpp", "from a higher layer"),
    ("start_up_onto_renderer", "engine/src/startup/launch.cpp", '"renderer/sheet.hpp"',
     "engine/src/renderer/sheet.hpp", "from a higher layer"),
    ("start_up_onto_audio", "engine/src/startup/launch.cpp", '"audio/sound.hpp"', "engine/src/audio/sound.hpp",
     "from a higher layer"),
    ("renderer_beside_audio", "engine/src/renderer/sheet.cpp", '"audio/sound.hpp"', "engine/src/audio/sound.hpp",
     "from a sibling layer"),
    ("audio_beside_renderer", "engine/src/audio/openal/al_source.cpp", '"renderer/sheet.hpp"',
     "engine/src/renderer/sheet.hpp", "from a sibling layer"),
    ("scene_beside_datapack", "engine/src/scene/scene.hpp", '"datapack/data_id.hpp"',
     "engine/src/datapack/data_id.hpp", "from a sibling layer"),
    ("datapack_beside_scene", "engine/src/datapack/data_store.hpp", '"scene/entity.hpp"',
     "engine/src/scene/entity.hpp", "from a sibling layer"),
    ("start_up_beside_datapack", "engine/src/startup/launch.cpp", '"datapack/data_id.hpp"',
     "engine/src/datapack/data_id.hpp", "from a sibling layer"),
    ("start_up_beside_scene", "engine/src/startup/launch.cpp", '"scene/entity.hpp"', "engine/src/scene/entity.hpp",
     "from a sibling layer"),
    ("datapack_beside_start_up", "engine/src/datapack/data_store.hpp", '"startup/launch.hpp"',
     "engine/src/startup/launch.hpp", "from a sibling layer"),
    ("up_through_a_parent_folder", "src/systems/tree_thinker.cpp", '"../scenes/x.hpp"', "src/scenes/x.hpp",
     "through a parent folder"),
    ("down_through_a_parent_folder", "src/scenes/title_start.cpp", '"../objects/body.hpp"',
     "src/objects/body.hpp", "through a parent folder"),
    ("project_header_in_angle_brackets", "src/main.cpp", "<gameloop/gameloop.hpp>",
     "engine/src/gameloop/gameloop.hpp", "a project header, in angle brackets"),
    ("own_layer_in_angle_brackets", "src/systems/tree_thinker.cpp", "<systems/sprite_pass.hpp>",
     "src/systems/sprite_pass.hpp", "a project header, in angle brackets"),
    ("folder_in_no_layer", "src/world/street.cpp", '"objects/body.hpp"', "src/objects/body.hpp", "is in no layer"),
    ("game_folder_named_like_an_engine_layer", "src/scene/street.cpp", '"objects/body.hpp"',
     "src/objects/body.hpp", "is in no layer"),
]

# Cases whose include is one the repository makes itself: the repository must
# still hold the including file with that include, and the case's header
# where the include leads.
FROM_THE_REPOSITORY = ["down_to_base", "parent_to_its_subfolder"]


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
        for name, including, included, headers, fault in CASES:
            with self.subTest(name):
                tree = self.fresh_tree()
                write(tree, including, f"#include {included}\n")
                for header in (headers,) if isinstance(headers, str) else headers:
                    write(tree, header, "")
                result = check(tree)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{including}: ", result.stdout)
                    self.assertIn(fault, result.stdout)

    def test_cases_from_the_repository_match_it(self):
        root = SCRIPT.parents[1]
        cases = {case[0]: case for case in CASES}
        for name in FROM_THE_REPOSITORY:
            with self.subTest(name):
                _, including, included, header, _ = cases[name]
                source = root / including
                self.assertTrue(source.is_file(), f"{including} is not in the repository")
                self.assertIn(f"#include {included}\n", source.read_text(encoding="utf-8"))
                own_root = "src" if including.startswith("src/") else "engine/src"
                target = included.strip('"')
                self.assertEqual(header, f"{own_root}/{target}")
                self.assertTrue((root / header).is_file(), f"{header} is not in the repository")

    def test_counts_per_layer_and_game_folder(self):
        tree = self.fresh_tree()
        write(tree, "engine/src/renderer/opengl/gl_frame.cpp",
              '#include "renderer/sheet.hpp"\n#include "datapack/data_id.hpp"\n#include "base/log.hpp"\n')
        write(tree, "engine/src/renderer/sheet.hpp", '#include "datapack/data_id.hpp"\n')
        write(tree, "src/systems/skater/skater_tick.hpp", '#include "objects/body.hpp"\n')
        for header in ("engine/src/datapack/data_id.hpp", "engine/src/base/log.hpp", "src/objects/body.hpp"):
            write(tree, header, "")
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
