#!/usr/bin/env python3
"""The layer check catches upward includes and includes between games, and passes clean trees."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402


def tree(files):
    d = tempfile.TemporaryDirectory()
    for rel, text in files.items():
        p = pathlib.Path(d.name, rel)
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text)
    return d


class LayerCheck(unittest.TestCase):
    CASES = [
        # (file, include, faults expected)
        ("engine/core/A.cpp", "core/settings/DataManager.h", 1),
        ("core/settings/A.cpp", "menus/buttons/ButtonBase.h", 1),
        ("menus/buttons/A.cpp", "play/kit/PlayKit.h", 1),
        ("menus/buttons/A.cpp", "menus/mainmenu/MainMenu.h", 1),
        ("play/kit/A.cpp", "menus/mainmenu/MainMenu.h", 1),
        ("play/kit/A.cpp", "games/tap/memotest/CardsManager.h", 1),
        ("games/tap/memotest/A.cpp", "menus/intro/Intro.h", 1),
        ("games/tap/memotest/A.cpp", "games/puzzles/jigsaw/PuzzleManager.h", 1),
        ("games/tap/memotest/A_test.cpp", "app/autoplay/Autoplay.h", 1),
        ("play/kit/A.cpp", "menus/buttons/ButtonBase.h", 0),
        ("games/tap/memotest/A.cpp", "games/tap/memotest/Card.h", 0),
        ("games/tap/memotest/A.cpp", "play/game/GameBase.h", 0),
        ("menus/mainmenu/A.cpp", "play/kit/PlayKit.h", 0),
        ("app/A.cpp", "games/puzzles/jigsaw/PuzzleManager.h", 0),
        ("tools/x/A.cpp", "app/A.h", 0),
    ]

    def test_each_include_is_judged_by_the_layers(self):
        for rel, inc, faults in self.CASES:
            with self.subTest(file=rel, include=inc):
                with tree({rel: f'#include <vector>\n#include "{inc}"\n'}) as d:
                    problems = check_layers.check(d)
                self.assertEqual(len(problems), faults, problems)
                if faults:
                    self.assertIn(f"{rel}:2:", problems[0])

    def test_the_repository_itself_passes(self):
        root = pathlib.Path(__file__).resolve().parent.parent
        self.assertEqual(check_layers.check(root), [])


if __name__ == "__main__":
    unittest.main()
