#!/usr/bin/env python3
"""Times two commands as whole processes, in turn (A B A B ...), after warm-up runs of each.

Prints one JSON object: each command's wall-time minimum, median and maximum in milliseconds and
the ratio A/B taken pair by pair (so a drift of the machine's speed during the runs cancels out),
with its median, minimum and maximum. Used by tools/perf.sh.

    tools/perf_pair.py RUNS WARMUP 'COMMAND A' 'COMMAND B'
"""
import json
import shlex
import statistics
import subprocess
import sys
import time


def once(argv):
    t0 = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - t0
    if done.returncode != 0:
        sys.exit(f"perf_pair: {shlex.join(argv)} exited with {done.returncode}")
    return wall * 1e3


def spread(values):
    return {"min": min(values), "median": statistics.median(values), "max": max(values)}


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    runs, warmup = int(sys.argv[1]), int(sys.argv[2])
    a, b = shlex.split(sys.argv[3]), shlex.split(sys.argv[4])
    for _ in range(warmup):
        once(a)
        once(b)
    wa, wb = [], []
    for _ in range(runs):
        wa.append(once(a))
        wb.append(once(b))
    ratios = [x / y for x, y in zip(wa, wb)]
    print(json.dumps({"runs": runs, "a": spread(wa), "b": spread(wb), "ratio": spread(ratios)}))


if __name__ == "__main__":
    main()
