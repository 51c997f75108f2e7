#!/usr/bin/env python3
"""Checks prefs.json after a sudden kill of the PrefsStress scene (see tools/killtest.sh).

usage: killtest_check.py [--writers N] PREFS_JSON STATE_JSON

STATE_JSON holds what the file held after the previous kill (or the seeded file before the first
run); it is replaced by the new state when the check passes. The file must be one whole JSON object
of integers that keeps every key it had, keeps the seeded keys' values, and shows the stress keys
as left by a finished write: step n with soundOn and currentLangu of step n or n - 1 in write order,
and n never smaller than before. Prints one line; exit status 1 on damage.

With --writers 2 (two programs on one folder), each write is still one writer's whole file, but the
writers interleave, so the step may go back within a round and the pair of values is only checked
to be one the stress writes (soundOn 0 or 1, currentLangu 0 to 5); the step never falls below the
file's at the start of the round, which both writers started from or beyond.
"""
import json
import sys


def snapshots(n, old):
    """The (soundOn, currentLangu) pairs a file whose step is n can hold, given the file before the run.

    A run resumes from whatever the last kill left, which may be the middle of a step; the values
    before step n are that file's when n is its step + 1, else those of the whole step n - 1 of this
    run. A write that does not change a value does not touch the file, which these pairs allow for.
    """
    before = (old.get("soundOn", 0), old.get("currentLangu", 0))
    old_n = old.get("stressStep", 0)
    if n == old_n:
        return {before}
    prev = before if n == old_n + 1 else ((n - 1) % 2, (n - 1) % 6)
    return {prev, (n % 2, prev[1]), (n % 2, n % 6)}


def check(text, old, writers=1):
    try:
        new = json.loads(text)
    except ValueError as e:
        return None, f"not JSON ({e}); {len(text)} bytes"
    if not isinstance(new, dict):
        return None, "not a JSON object"
    for k, v in new.items():
        if not isinstance(v, int) or isinstance(v, bool):
            return None, f"key {k!r} holds {v!r}, not an integer"
    lost = sorted(set(old) - set(new))
    if lost:
        return None, f"keys lost: {lost}"
    for k, v in old.items():
        if k.startswith("killtestKeep") and new[k] != v:
            return None, f"untouched key {k!r} changed from {v} to {new[k]}"
    n = new.get("stressStep", 0)
    if writers > 1:
        if n < old.get("stressStep", 0):
            return None, f"stressStep fell below the round's start, from {old['stressStep']} to {n}"
        if new.get("soundOn", 0) not in (0, 1) or new.get("currentLangu", 0) not in range(6):
            return None, f"soundOn, currentLangu = {new.get('soundOn')}, {new.get('currentLangu')}: no write leaves that"
        return new, None
    if n < old.get("stressStep", 0):
        return None, f"stressStep went back from {old['stressStep']} to {n}"
    pair = (new.get("soundOn", 0), new.get("currentLangu", 0))
    if pair not in snapshots(n, old):
        return None, f"step {n} with soundOn, currentLangu = {pair}: no write leaves that"
    return new, None


def main():
    args = sys.argv[1:]
    writers = 1
    if args[:1] == ["--writers"]:
        writers = int(args[1])
        args = args[2:]
    prefs, state = args[0], args[1]
    with open(state) as f:
        old = json.load(f)
    try:
        with open(prefs, "rb") as f:
            text = f.read().decode("utf-8")
    except FileNotFoundError:
        print("DAMAGED: prefs.json is missing")
        return 1
    except UnicodeDecodeError:
        print("DAMAGED: prefs.json is not UTF-8")
        return 1
    new, why = check(text, old, writers)
    if why:
        print(f"DAMAGED: {why}")
        return 1
    with open(state, "w") as f:
        json.dump(new, f)
    print(f"ok step {new.get('stressStep', 0)} (+{new.get('stressStep', 0) - old.get('stressStep', 0)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
