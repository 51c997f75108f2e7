#!/usr/bin/env python3
"""A stand-in for the program that writes prefs.json in place, not atomically, and slowly: the kill
test run against it must find a damaged file, which shows that its kills land inside writes.

Takes the program's flags as tools/killtest.sh passes them (--list-scenes, --data-dir DIR, ...).
"""
import json
import os
import sys
import time


def main():
    args = sys.argv[1:]
    if "--list-scenes" in args:
        print("PrefsStress")
        return 0
    path = os.path.join(args[args.index("--data-dir") + 1], "prefs.json")
    with open(path) as f:
        values = json.load(f)
    while True:
        n = values.get("stressStep", 0) + 1
        for key, value in (("stressStep", n), ("soundOn", n % 2), ("currentLangu", n % 6)):
            values[key] = value
            text = json.dumps(values, indent=1)
            with open(path, "w") as f:  # truncates first: a kill from here on leaves a broken file
                f.write(text[: len(text) // 2])
                f.flush()
                time.sleep(0.002)
                f.write(text[len(text) // 2:])


if __name__ == "__main__":
    sys.exit(main())
