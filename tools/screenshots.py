#!/usr/bin/env python3
"""Regenerates pictures of docs/screenshots/ from a table, so no picture is made by hand and each
can be redone after a change; and a contact sheet per language of the menu screens.

    python3 tools/screenshots.py                 # every row, into docs/screenshots/
    python3 tools/screenshots.py --only puzzle   # rows whose file name contains "puzzle"
    python3 tools/screenshots.py --out DIR       # somewhere else (a check, a comparison)
    python3 tools/screenshots.py --list          # the table, one row a line

A row is (file, scene, size, language, moment): the moment is play seconds after the scene
starts, or "replay FILE@S" (the input of FILE played back, the picture at S seconds). Each game
on the game registry (tinyzoo --list-games) adds its "<game>-start-16x9.png" and
"<game>-start-4x3.png" (3 s in). Every run is headless, on a scratch data folder. Needs
ImageMagick's montage for the contact sheets.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PROGRAM = os.path.join(ROOT, "build", "default", "tinyzoo")
SIZES = {"16x9": "1920x1080", "4x3": "1440x1080", "2x1": "2160x1080"}
LANGUAGES = {"en": "en_US", "es": "es_ES", "pt": "pt_BR", "fr": "fr_FR", "ru": "ru_RU", "zh": "zh_CN"}

# The pictures that are not of one game's moments: file, scene, size, language, moment.
TABLE = [
    ("menu-16x9.png", "Menu", "16x9", "en", 4),
    ("menu-4x3.png", "Menu", "4x3", "en", 4),
    ("menu-2x1.png", "Menu", "2x1", "en", 4),
    ("menu-4x3-es.png", "Menu", "4x3", "es", 4),
    ("menu-2x1-es.png", "Menu", "2x1", "es", 4),
    ("gallery.png", "Gallery", "16x9", "en", 2),
    ("win-balloons.png", "WinDemo", "16x9", "en", "replay play/kit/windemo_tap.txt@2"),
    ("win-popup.png", "WinDemo", "16x9", "en", "replay play/kit/windemo_tap.txt@8"),
    ("win-replay-fading.png", "WinDemo", "16x9", "en", "replay play/kit/windemo_play.txt@10.2"),
]
# Scenes of the contact sheets: every menu scene, at these play seconds.
SHEET_MOMENTS = [1.5, 4]
# A game's pictures are named by its scene in lower case with dashes ("PiecesAnimal" is
# "pieces-animal"), unless named here.
GAME_FILE = {"GeometricShapes": "geometric"}


def slug(scene):
    return GAME_FILE.get(scene, re.sub(r"(?<!^)(?=[A-Z])", "-", scene).lower())


def run(program, args, data):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    return subprocess.run([program, "--headless", "--data-dir", data] + args, capture_output=True, text=True,
                          timeout=600)


def shoot(program, out, scene, size, lang, at, replay, data):
    args = ["--scene", scene, "--size", SIZES.get(size, size), "--lang", LANGUAGES.get(lang, lang),
            "--screenshot", out, "--at", str(at), "--seconds", str(at + 0.5), "--seed", "1"]
    if replay:
        args += ["--replay", os.path.join(ROOT, replay)]
    return run(program, args, data)


def game_rows(program):
    listed = subprocess.run([program, "--list-games"], capture_output=True, text=True, timeout=60)
    rows = []
    for scene in listed.stdout.split():
        for size in ("16x9", "4x3"):
            rows.append(("%s-start-%s.png" % (slug(scene), size), scene, size, "en", 3))
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", default=PROGRAM)
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("--only", default="")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--no-sheets", action="store_true")
    args = ap.parse_args()
    if not os.access(args.program, os.X_OK):
        print("screenshots: no program at %s (build it first)" % args.program, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tinyzoo-shots-")
    data = os.path.join(work, "data")
    failed = 0
    try:
        rows = TABLE + game_rows(args.program)
        if args.list:
            for row in rows:
                print("\t".join(str(v) for v in row))
            return 0
        for f, scene, size, lang, moment in rows:
            if args.only not in f:
                continue
            replay, at = None, moment
            if isinstance(moment, str) and moment.startswith("replay "):
                replay, at = moment[len("replay "):].rsplit("@", 1)
                at = float(at)
            out = os.path.join(args.out, f)
            r = shoot(args.program, out, scene, size, lang, at, replay, data)
            if not os.path.exists(out):
                failed += 1
                print("screenshots: %s not written (status %d): %s" % (f, r.returncode,
                      (r.stderr.strip().splitlines() or ["no reason"])[-1]), file=sys.stderr)
            else:
                print("screenshots: %s" % f)
        if not args.no_sheets and not args.only:
            failed += contact_sheets(args.program, args.out, work, data)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


def contact_sheets(program, out, work, data):
    """One sheet per language: every menu scene (--list-kinds) at each moment of SHEET_MOMENTS."""
    if not shutil.which("montage"):
        print("screenshots: no montage (ImageMagick); no contact sheets", file=sys.stderr)
        return 1
    kinds = subprocess.run([program, "--list-kinds"], capture_output=True, text=True, timeout=60).stdout
    menus = [line.split()[0] for line in kinds.splitlines() if line.split()[1:] == ["menu"]]
    failed = 0
    for lang in LANGUAGES:
        cells = []
        for scene in menus:
            for at in SHEET_MOMENTS:
                cell = os.path.join(work, "%s-%s-%s.png" % (lang, scene, at))
                shoot(program, cell, scene, "16x9", lang, at, None, data)
                if os.path.exists(cell):
                    cells += ["-label", "%s %.1f s" % (scene, at), cell]
        sheet = os.path.join(out, "menus-%s.png" % lang)
        font = ["-font", "DejaVu-Sans"] if shutil.which("fc-list") else []
        r = subprocess.run(["montage"] + font + cells + ["-tile", "%dx" % len(SHEET_MOMENTS), "-geometry", "480x270+8+8",
                                                  sheet], capture_output=True, text=True)
        if r.returncode != 0 or not cells:
            failed += 1
            print("screenshots: no sheet for %s: %s" % (lang, r.stderr.strip()), file=sys.stderr)
        else:
            print("screenshots: menus-%s.png" % lang)
    return failed


if __name__ == "__main__":
    sys.exit(main())
