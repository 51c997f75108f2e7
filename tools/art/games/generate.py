#!/usr/bin/env python3
"""Regenerates the games' own art and the MANIFEST next to each game's files (check: check.py).

    python3 tools/art/games/generate.py             # write everything
    python3 tools/art/games/generate.py --only Jigsaw
    python3 tools/art/games/generate.py --out DIR   # write into DIR/Art/ instead of assets/Art/

Reuses the cast and the shared props of tools/art/ by import. Each game's folder
gets a MANIFEST listing its paths; the output is deterministic.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))

import fruitbasket  # noqa: E402
import geometric  # noqa: E402
import jigsaw  # noqa: E402
import delivery  # noqa: E402
import icecream  # noqa: E402
import memotest  # noqa: E402
import recycle  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
GAMES = [(jigsaw.FOLDER, jigsaw.all_art), (memotest.FOLDER, memotest.all_art), (geometric.FOLDER, geometric.all_art),
         (icecream.FOLDER, icecream.all_art), (delivery.FOLDER, delivery.all_art),
         (fruitbasket.FOLDER, fruitbasket.all_art), (recycle.FOLDER, recycle.all_art)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="write only resource paths containing this text")
    ap.add_argument("--out", default=ASSETS)
    args = ap.parse_args()
    total = 0
    for folder, art in GAMES:
        paths = []
        for res, svg in art():
            paths.append(res)
            if args.only and args.only not in res:
                continue
            out = os.path.join(args.out, res + ".svg")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, "w", encoding="utf-8") as f:
                f.write(svg.text())
            total += 1
        if not args.only:
            with open(os.path.join(args.out, folder, "MANIFEST"), "w", encoding="utf-8") as f:
                f.write("".join(p + "\n" for p in paths))
    print("generate: %d game art files" % total)


if __name__ == "__main__":
    main()
