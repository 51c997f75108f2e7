#!/usr/bin/env python3
"""The kill-test checker must pass every file a finished write leaves and catch every damage."""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OLD = {"stressStep": 10, "soundOn": 0, "currentLangu": 4, "killtestKeep00": 2147483647, "languageModify": 1}


# Step 613 written, soundOn and currentLangu (0, 0) still those of step 612.
HALF = {"stressStep": 613, "soundOn": 0, "currentLangu": 0, "killtestKeep00": 2147483647}


def whole(**changes):
    d = dict(OLD)
    d.update(changes)
    return json.dumps(d, indent=1)


CASES = [
    # (what, file text or None for missing, expected to pass[, the file before the run])
    ("unchanged", whole(), True),
    ("step written, others not yet", whole(stressStep=11), True),
    ("step and sound written", whole(stressStep=11, soundOn=1), True),
    ("a whole step", whole(stressStep=11, soundOn=1, currentLangu=5), True),
    ("many steps later", whole(stressStep=500, soundOn=0, currentLangu=500 % 6), True),
    ("a key the program added", json.dumps({**OLD, "opened_puzzle": 1}), True),
    # The last kill left step 613 half written (only the step); the next run resumed from there and
    # its first step found soundOn already at its value, so only the step reached the file.
    ("resumed from a half-written step", json.dumps({**HALF, "stressStep": 614}), True, HALF),
    ("resumed, the step finished", json.dumps({**HALF, "stressStep": 614, "currentLangu": 2}), True, HALF),
    ("two steps on from a half-written one", json.dumps({**HALF, "stressStep": 615, "soundOn": 1, "currentLangu": 2}), True, HALF),
    ("resumed, but a value of no step", json.dumps({**HALF, "stressStep": 614, "soundOn": 1}), False, HALF),
    ("nothing written yet but the values changed", whole(soundOn=1), False),
    ("empty file", "", False),
    ("cut short", whole(stressStep=11)[:-9], False),
    ("missing", None, False),
    ("not an object", "[1, 2]", False),
    ("a value that is not an integer", whole(soundOn="1"), False),
    ("a boolean", whole(soundOn=True), False),
    ("a key lost", json.dumps({k: v for k, v in OLD.items() if k != "languageModify"}), False),
    ("an untouched key changed", whole(killtestKeep00=0), False),
    ("the step went back", whole(stressStep=9, soundOn=1, currentLangu=3), False),
    ("language written before sound", whole(stressStep=11, currentLangu=5), False),
    ("language of no neighbouring step", whole(stressStep=11, soundOn=1, currentLangu=2), False),
    ("two steps on with the values of step 10", whole(stressStep=12, soundOn=0, currentLangu=4), False),
    ("not UTF-8", b'{"soundOn": "\xff"}', False),
]

# Two writers on one folder: a file of either writer passes, damage still fails.
TWO_WRITERS = [
    ("the other writer's older step", whole(stressStep=40, soundOn=1, currentLangu=3), True),
    ("a step just past the round's start", whole(stressStep=11, soundOn=0, currentLangu=4), True),
    ("below the round's start", whole(stressStep=9, soundOn=1, currentLangu=3), False),
    ("a value the stress never writes", whole(stressStep=40, soundOn=1, currentLangu=6), False),
    ("empty file", "", False),
    ("cut short", whole(stressStep=11)[:-9], False),
    ("a key lost", json.dumps({k: v for k, v in OLD.items() if k != "languageModify"}), False),
    ("an untouched key changed", whole(killtestKeep00=0), False),
]


def main():
    failures = 0
    cases = [(c, []) for c in CASES] + [(c, ["--writers", "2"]) for c in TWO_WRITERS]
    for (what, text, passes, *before), flags in cases:
        old = before[0] if before else OLD
        what = what + (" (two writers)" if flags else "")
        with tempfile.TemporaryDirectory() as d:
            prefs, state = os.path.join(d, "prefs.json"), os.path.join(d, "state.json")
            with open(state, "w") as f:
                json.dump(old, f)
            if text is not None:
                with open(prefs, "wb") as f:
                    f.write(text if isinstance(text, bytes) else text.encode())
            r = subprocess.run([sys.executable, os.path.join(HERE, "killtest_check.py"), *flags, prefs, state],
                               capture_output=True, text=True)
            ok = r.returncode == 0
            if ok != passes:
                failures += 1
                print(f"FAIL {what}: status {r.returncode}, {r.stdout.strip()}")
            elif not ok and not r.stdout.startswith("DAMAGED"):
                failures += 1
                print(f"FAIL {what}: no DAMAGED line: {r.stdout.strip()}")
    print(f"{len(cases) - failures}/{len(cases)} cases right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
