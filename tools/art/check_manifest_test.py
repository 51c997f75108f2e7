#!/usr/bin/env python3
"""Tests of the art check and of the committed art.

    python3 tools/art/check_manifest_test.py
"""

import copy
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_manifest  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
GOOD = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50" width="200" height="100">'
        '<rect x="0" y="0" width="100" height="50" fill="#ff0000"/></svg>')
GOOD_ANIM = {
    "format": "tinyzoo-anim 1", "loop": True, "duration": 2.0, "pivot": [0.5, 0.04],
    "keys": [{"t": 0, "offset": [0, 0], "scale": [1, 1], "rotation": 0, "ease": "InOutSine"},
             {"t": 1.0, "offset": [0, 10], "scale": [1, 1], "rotation": 2, "ease": "InOutSine"},
             {"t": 2.0, "offset": [0, 0], "scale": [1, 1], "rotation": 0, "ease": "InOutSine"}],
    "frames": [{"t": 0, "sprite": "Art/Hero/menu_figure"}],
}


class Tree:
    """A throw-away assets folder with a manifest."""

    def __init__(self):
        self.dir = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.dir, "Art"))

    def put(self, rel, text):
        p = os.path.join(self.dir, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        mode = "wb" if isinstance(text, bytes) else "w"
        with open(p, mode) as f:
            f.write(text)

    def manifest(self, *paths):
        self.put("Art/MANIFEST", "".join(p + "\n" for p in paths))

    def faults(self, render=False):
        return check_manifest.check(self.dir, render)

    def close(self):
        shutil.rmtree(self.dir)


class SvgRules(unittest.TestCase):
    def setUp(self):
        self.t = Tree()

    def tearDown(self):
        self.t.close()

    def test_a_good_file_passes(self):
        self.t.put("Art/A/good.svg", GOOD)
        self.t.manifest("Art/A/good")
        self.assertEqual(self.t.faults(), [])

    def test_each_broken_file_is_reported(self):
        cases = [
            ("no viewBox", GOOD.replace(' viewBox="0 0 100 50"', "")),
            ("no width/height", GOOD.replace(' width="200" height="100"', "")),
            ("not in pixels", GOOD.replace('width="200"', 'width="50%"')),
            ("viewBox's shape", GOOD.replace('height="100"', 'height="300"')),
            ("not well-formed", GOOD.replace("</svg>", "")),
            ("uses <use>", GOOD.replace("</svg>", '<use href="#a"/></svg>')),
            ("uses <clipPath>", GOOD.replace("</svg>", "<clipPath id='c'/></svg>")),
            ("uses <text>", GOOD.replace("</svg>", "<text>hi</text></svg>")),
            ("uses <filter>", GOOD.replace("</svg>", "<filter id='f'/></svg>")),
            ("uses <feGaussianBlur>", GOOD.replace("</svg>", "<feGaussianBlur/></svg>")),
            ("uses <mask>", GOOD.replace("</svg>", "<mask id='m'/></svg>")),
            ("uses the clip-path attribute", GOOD.replace("<rect ", '<rect clip-path="url(#c)" ')),
            ("href on <image>", GOOD.replace("</svg>", '<image href="a.png"/></svg>')),
            ("gradient", GOOD.replace("</svg>", '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"/></svg>')),
            ("root element", "<html/>"),
        ]
        for want, text in cases:
            with self.subTest(want):
                self.t.put("Art/A/bad.svg", text)
                self.t.manifest("Art/A/bad")
                got = self.t.faults()
                self.assertTrue(any(want in f for f in got), got)

    def test_gradients_in_user_space_or_percentages_pass(self):
        for g in ('<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="50"/>',
                  '<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"/>'):
            with self.subTest(g):
                self.t.put("Art/A/g.svg", GOOD.replace("</svg>", "<defs>%s</defs></svg>" % g))
                self.t.manifest("Art/A/g")
                self.assertEqual(self.t.faults(), [])


class ManifestRules(unittest.TestCase):
    def setUp(self):
        self.t = Tree()
        self.t.put("Art/A/good.svg", GOOD)

    def tearDown(self):
        self.t.close()

    def test_manifest_faults(self):
        cases = [
            ("no .svg or .png", ["Art/A/missing"]),
            ("listed twice", ["Art/A/good", "Art/A/good"]),
            ("not a resource path", ["Art/A/good.svg"]),
            ("not a resource path", ["Sprites/good"]),
            ("blank or padded", ["Art/A/good "]),
            ("win poses", ["Art/A/good"] + ["Art/H/Win/pop_win_character_%d" % i for i in (0, 1, 3)]),
        ]
        for i in range(4):
            self.t.put("Art/H/Win/pop_win_character_%d.svg" % i, GOOD)
        for want, lines in cases:
            with self.subTest(want):
                self.t.manifest(*lines)
                got = self.t.faults()
                self.assertTrue(any(want in f for f in got), got)

    def test_a_png_counts_as_the_file(self):
        png = b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\x0dIHDR" + (4).to_bytes(4, "big") * 2 + b"\x08\x06\x00\x00\x00"
        self.t.put("Art/A/pic.png", png)
        self.t.manifest("Art/A/pic")
        self.assertEqual(self.t.faults(), [])
        self.t.put("Art/A/pic.png", b"GIF89a....")
        self.assertTrue(any("not a PNG" in f for f in self.t.faults()))

    def test_missing_manifest(self):
        self.assertEqual(self.t.faults(), ["Art/MANIFEST: missing"])


class AnimRules(unittest.TestCase):
    def setUp(self):
        self.t = Tree()
        self.t.put("Art/Hero/menu_figure.svg", GOOD)
        self.t.manifest("Art/Hero/menu_figure")

    def tearDown(self):
        self.t.close()

    def run_anim(self, anim):
        self.t.put("Art/Hero/idle.anim.json", json.dumps(anim))
        return self.t.faults()

    def test_a_good_animation_passes(self):
        self.assertEqual(self.run_anim(GOOD_ANIM), [])

    def test_each_broken_animation_is_reported(self):
        def with_(change):
            a = copy.deepcopy(GOOD_ANIM)
            change(a)
            return a
        cases = [
            ("format", with_(lambda a: a.update(format="other"))),
            ("duration", with_(lambda a: a.update(duration=0))),
            ("from t=0", with_(lambda a: a["keys"][-1].update(t=1.5))),
            ("increase", with_(lambda a: a["keys"][1].update(t=0))),
            ("unknown ease", with_(lambda a: a["keys"][1].update(ease="Wobbly"))),
            ("end where it starts", with_(lambda a: a["keys"][-1].update(rotation=5))),
            ("two numbers", with_(lambda a: a["keys"][1].update(offset=[1]))),
            ("pivot", with_(lambda a: a.update(pivot=[0.5, 2]))),
            ("not in the manifest", with_(lambda a: a["frames"].append({"t": 1.0, "sprite": "Art/Hero/nope"}))),
            ("first frame", with_(lambda a: a["frames"][0].update(t=0.5))),
        ]
        for want, anim in cases:
            with self.subTest(want):
                got = self.run_anim(anim)
                self.assertTrue(any(want in f for f in got), got)


def _has_sdl_image():
    return shutil.which("pkg-config") and subprocess.run(
        ["pkg-config", "--exists", "SDL2_image"]).returncode == 0


@unittest.skipUnless(_has_sdl_image(), "SDL2_image development files are not installed")
class RenderRules(unittest.TestCase):
    def test_render_reports_a_picture_that_draws_nothing(self):
        t = Tree()
        try:
            t.put("Art/A/good.svg", GOOD)
            t.put("Art/A/empty.svg", GOOD.replace('fill="#ff0000"', 'fill="none"'))
            t.manifest("Art/A/good", "Art/A/empty")
            got = t.faults(render=True)
            self.assertEqual([f for f in got if "draws nothing" in f], ["Art/A/empty.svg: draws nothing"])
        finally:
            t.close()


class CommittedArt(unittest.TestCase):
    def test_committed_art_passes_the_check(self):
        self.assertEqual(check_manifest.check(ASSETS, render=bool(_has_sdl_image())), [])

    def test_committed_art_is_what_the_generator_writes(self):
        out = tempfile.mkdtemp()
        try:
            subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--out", out],
                           check=True, capture_output=True)
            with open(os.path.join(out, "Art", "MANIFEST")) as f:
                paths = f.read().split()
            with open(os.path.join(ASSETS, "Art", "MANIFEST")) as f:
                self.assertEqual(paths, f.read().split())
            stale = [p for p in paths if not filecmp.cmp(os.path.join(out, p + ".svg"),
                                                         os.path.join(ASSETS, p + ".svg"), shallow=False)]
            self.assertEqual(stale, [], "run tools/art/generate.py and commit the result")
            for d in os.listdir(os.path.join(out, "Art")):
                a = os.path.join(out, "Art", d, "idle.anim.json")
                if os.path.isfile(a):
                    self.assertTrue(filecmp.cmp(a, os.path.join(ASSETS, "Art", d, "idle.anim.json"), shallow=False), d)
        finally:
            shutil.rmtree(out)


if __name__ == "__main__":
    unittest.main()
