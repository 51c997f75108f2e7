#!/usr/bin/env python3
"""Checks the games' art: every path in each game's MANIFEST exists, keeps to what the game's
rasteriser draws, and the committed files are exactly what the generator writes now.

    python3 tools/art/games/check.py     # exit 1 with one line per fault
"""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

import check_manifest  # noqa: E402
import generate  # noqa: E402


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--out", tmp], check=True,
                       capture_output=True)
        for folder, _ in generate.GAMES:
            manifest = os.path.join(generate.ASSETS, folder, "MANIFEST")
            if not os.path.exists(manifest):
                faults.append("%s: no MANIFEST" % folder)
                continue
            if not filecmp.cmp(manifest, os.path.join(tmp, folder, "MANIFEST"), shallow=False):
                faults.append("%s/MANIFEST: differs from the generator's" % folder)
            for res in open(manifest, encoding="utf-8").read().split():
                f = os.path.join(generate.ASSETS, res + ".svg")
                if not os.path.exists(f):
                    faults.append("%s: missing" % res)
                    continue
                for why in check_manifest.check_svg(f) or []:
                    faults.append("%s: %s" % (res, why))
                if not filecmp.cmp(f, os.path.join(tmp, res + ".svg"), shallow=False):
                    faults.append("%s: differs from the generator's output" % res)
    for line in faults:
        print(line)
    print("check: %d fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
