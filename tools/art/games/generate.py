#!/usr/bin/env python3
"""Regenerates the games' own art and the MANIFEST next to each game's files (check: check.py).

    python3 tools/art/games/generate.py             # write everything
    python3 tools/art/games/generate.py --only Jigsaw
    python3 tools/art/games/generate.py --out DIR   # write into DIR/Art/ instead of assets/Art/

Reuses the cast and the shared props of tools/art/ by import. Each game's folder
gets a MANIFEST listing its paths; the output is deterministic.

A game's art is a module in this folder that defines FOLDER (its folder under assets/, such as
"Art/Vaved/Jigsaw") and all_art() (pairs of resource path and picture); it is found by itself,
so adding a game's art touches no shared file.
"""

import argparse
import glob
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def game_modules():
    """Every module beside this one that names a game's art folder and its pictures, by name."""
    found = []
    for path in sorted(glob.glob(os.path.join(HERE, "*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if name in ("generate", "check") or name.startswith("_") or name.endswith("_test"):
            continue
        module = importlib.import_module(name)
        if hasattr(module, "FOLDER") and callable(getattr(module, "all_art", None)):
            found.append(module)
    return found


GAMES = [(m.FOLDER, m.all_art) for m in game_modules()]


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
