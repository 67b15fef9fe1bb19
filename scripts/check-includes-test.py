#!/usr/bin/env python3
"""The include check on small trees of its own: what it lets through and what it refuses.

Each case is a tree (path -> text) beside the CONVENTIONS.md lines that give the order; the
check must pass it, or refuse it with a message holding every expected piece.
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check-includes.py"

ORDER = """# Conventions
Engine folders, lowest first: core, content, ui.

Game folders, lowest first: core, economy, ui.
"""

GOOD = {
    "src/platform/core/Event.h": "#pragma once\n",
    "src/platform/content/Fields.h": '#include "platform/core/Event.h"\n',
    "src/platform/ui/Button.cpp": '#include "platform/content/Fields.h"\n#include <vector>\n',
    "src/core/PlayerData.cpp": '#include "core/PlayerData.h"\n#include "platform/ui/Button.h"\n',
    "src/economy/Receiver.cpp": '#include "core/PlayerData.h"\n#include "economy/Receiver.h"\n',
    "src/ui/ManagerUI.cpp": '#include "economy/Receiver.h"\n#include "platform/core/Event.h"\n',
    "app/main.cpp": '#include "ui/ManagerUI.h"\n#include "GameRunner.h"\n',
    "tests/ui/ManagerUITest.cpp": '#include "support/TestWorld.h"\n#include "ui/ManagerUI.h"\n',
}


def tree(extra=None, drop=()):
    files = {k: v for k, v in GOOD.items() if k not in drop}
    files.update(extra or {})
    return files


# (name, tree, expected pieces of the message; None when the tree passes)
CASES = [
    ("a tree in the order passes", tree(), None),
    ("a game folder including a higher one is refused",
     tree({"src/core/GameController.cpp": '#include "economy/Receiver.h"\n'}),
     ["src/core/GameController.cpp:1", '"economy/Receiver.h"', "core/", "economy/"]),
    ("an upward include in angle brackets is refused as well",
     tree({"src/economy/Chunk.cpp": '#include <vector>\n#include <ui/ManagerUI.h>\n'}),
     ["src/economy/Chunk.cpp:2", '"ui/ManagerUI.h"', "economy/", "ui/"]),
    ("an engine folder including a higher one is refused",
     tree({"src/platform/core/Component.cpp": '\n#include "platform/content/Fields.h"\n'}),
     ["src/platform/core/Component.cpp:2", '"platform/content/Fields.h"', "platform/core/",
      "platform/content/"]),
    ("the engine including the game is refused",
     tree({"src/platform/content/Content.cpp": '#include "economy/Receiver.h"\n'}),
     ["src/platform/content/Content.cpp:1", "platform/content/", "economy/"]),
    ("an include with .. in src is refused",
     tree({"src/platform/core/Engine.cpp": '#include "../../economy/ResourceType.h"\n'}),
     ["src/platform/core/Engine.cpp:1", '"../../economy/ResourceType.h"', "'..'",
      "from platform/core/ into economy/"]),
    ("an include with .. in tests is refused",
     tree({"tests/app/CommandTest.cpp": '#include "../app/SettingsCommand.h"\n'}),
     ["tests/app/CommandTest.cpp:1", "'..'"]),
    ("a game folder missing from the order is refused",
     tree({"src/boss/Fantom.cpp": '#include "core/PlayerData.h"\n'}),
     ["src/boss/", "not in the game folders' order"]),
]


def run_check(files, *args):
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        (root / "CONVENTIONS.md").write_text(ORDER)
        for rel, text in files.items():
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, str(CHECK), "--root", str(root), *args],
                              capture_output=True, text=True)


class IncludeCheck(unittest.TestCase):
    def test_each_tree_passes_or_is_refused_with_the_file_the_include_and_both_folders(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                result = run_check(files)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stderr, "")
                else:
                    self.assertEqual(result.returncode, 1, name)
                    for piece in expected:
                        self.assertIn(piece, result.stderr)
                    # One fault, one line: the good rest of the tree says nothing.
                    self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)

    def test_the_graph_shows_both_ways_edges_and_their_cycle(self):
        files = tree({"src/core/GameController.cpp": '#include "ui/ManagerUI.h"\n',
                      "src/economy/Chunk.cpp": '#include "ui/ManagerUI.h"\n'})
        out = run_check(files, "--graph").stdout
        self.assertIn("economy -> ui: 1 (both ways)", out)
        self.assertIn("economy -> core: 1\n", out)
        self.assertIn("game folders: cycles: core <-> economy <-> ui", out)
        self.assertIn("engine folders: cycles: none", out)


if __name__ == "__main__":
    unittest.main()
