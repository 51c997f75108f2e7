#!/usr/bin/env python3
"""Regenerates every piece of art this folder owns, and assets/Art/MANIFEST.

    python3 tools/art/generate.py            # write everything
    python3 tools/art/generate.py --only Blas # write the paths that contain "Blas"
    python3 tools/art/generate.py --out DIR   # write into DIR/Art/ instead of assets/Art/

Only the files listed in the manifest are written; other files under
assets/Art/ (game art made by other tools) are never touched.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cast  # noqa: E402
import icons  # noqa: E402
import scenery  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

MENU_FIGURE_PX = 500   # tall, at the 1920x1080 reference
WIN_FIGURE_PX = 640
INTRO_FIGURE_PX = 520


def character_art():
    """(resource path, Svg) for the cast: menu figures, blinks, win poses, intro figures."""
    for cid in cast.CAST:
        yield "Art/%s/menu_figure" % cid, cast.figure_svg(cid, "menu", MENU_FIGURE_PX)
        yield "Art/%s/menu_figure_blink" % cid, cast.figure_svg(cid, "blink", MENU_FIGURE_PX)
        for i in range(4):
            yield "Art/%s/Win/pop_win_character_%d" % (cid, i), cast.figure_svg(cid, "win%d" % i, WIN_FIGURE_PX)
    yield from scenery.intro_figures(INTRO_FIGURE_PX)


def all_art():
    yield from character_art()
    yield from icons.all_icons()
    yield from scenery.all_scenery()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="write only resource paths containing this text")
    ap.add_argument("--out", default=ASSETS, help="assets folder to write into (default: the project's)")
    args = ap.parse_args()
    assets = args.out

    paths = []
    for res, svg in all_art():
        if res in paths:
            sys.exit("generate: %s is produced twice" % res)
        paths.append(res)
        if args.only and args.only not in res:
            continue
        out = os.path.join(assets, res + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(svg.text())

    for cid in cast.CAST:
        if args.only and args.only not in cid:
            continue
        out = os.path.join(assets, "Art", cid, "idle.anim.json")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            json.dump(cast.idle_anim(cid), f, indent=1)
            f.write("\n")

    if not args.only:
        with open(os.path.join(assets, "Art", "MANIFEST"), "w", encoding="utf-8") as f:
            f.write("".join(p + "\n" for p in paths))
    print("generate: %d art files%s" % (len(paths), "" if not args.only else " (filtered)"))


if __name__ == "__main__":
    main()
