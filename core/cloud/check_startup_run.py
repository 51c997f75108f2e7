#!/usr/bin/env python3
"""Runs the program headless and checks what its start-up leaves behind.

    check_startup_run.py TINYZOO WORKDIR          a normal run: the readiness screen_view of
                                                  "MainMenu" in WORKDIR/data/analytics.jsonl
    check_startup_run.py TINYZOO WORKDIR --broken runs with remote files that are broken in
                                                  several ways: each still starts, ends with
                                                  status 0 and says why in the log
"""
import json
import pathlib
import shutil
import subprocess
import sys

START = "***********************Iniciando Managers***********************"
END = "***********************Managers Iniciados***********************"


def run(tinyzoo, data, remote=None):
    cmd = [tinyzoo, "--headless", "--seconds", "3", "--data-dir", str(data)]
    if remote:
        cmd += ["--remote-config", str(remote)]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    return p.returncode, p.stderr


def fail(msg, log=""):
    print("FAIL:", msg)
    if log:
        print("--- log ---\n" + log)
    sys.exit(1)


def check_common(status, log, what):
    if status != 0:
        fail(f"{what}: exit status {status}", log)
    lines = log.splitlines()
    starts = [i for i, l in enumerate(lines) if l.endswith(START)]
    ends = [i for i, l in enumerate(lines) if l.endswith(END)]
    if len(starts) != 1 or len(ends) != 1 or starts[0] > ends[0]:
        fail(f"{what}: the two start-up lines are not on standard error once each, in order", log)


def events(data):
    f = data / "analytics.jsonl"
    if not f.exists():
        return []
    out = []
    for n, line in enumerate(f.read_text().splitlines(), 1):
        e = json.loads(line)
        if list(e.keys()) != ["time", "name", "parameters"]:
            fail(f"analytics.jsonl line {n} has keys {list(e.keys())}")
        out.append(e)
    return out


def normal(tinyzoo, work):
    data = work / "data"
    status, log = run(tinyzoo, data)
    check_common(status, log, "normal run")
    if "Data load succesfull" not in log:
        fail("the shipped remote file was not fetched", log)
    ev = events(data)
    views = [e for e in ev if e["name"] == "screen_view"]
    if not views or views[0]["parameters"] != {"screen_name": "MainMenu"}:
        fail(f"no readiness screen_view of MainMenu in analytics.jsonl: {ev}", log)
    if not 0 < views[0]["time"] <= 0.5:
        fail(f"the readiness screen_view came at {views[0]['time']} s, not in the first half second")
    if not (data / "remote_config_cache.json").exists():
        fail("a good fetch left no remote_config_cache.json", log)
    # The same run again gives the same file: the times are virtual.
    first = (data / "analytics.jsonl").read_text()
    (data / "analytics.jsonl").unlink()
    run(tinyzoo, data)
    if (data / "analytics.jsonl").read_text() != first:
        fail("two headless runs wrote different analytics")
    # A later run whose fetch fails activates the values kept from the good one: the games table
    # is there, so no "empty table" line.
    bad = work / "unreadable.json"
    bad.write_text("{ broken")
    status, log = run(tinyzoo, data, bad)
    check_common(status, log, "run after a good fetch")
    if "Fail to load Data" not in log or "remote games table is empty" in log:
        fail("a failed fetch after a good one did not activate the kept values", log)


BROKEN = {
    "not_json.json": ("{ this is not json", "not JSON"),
    "empty.json": ("", "not JSON"),
    "array.json": ("[1, 2, 3]", "does not hold a JSON object"),
    "games_empty.json": ('{"games": "", "timeBetweenAds": 120, "showAdsANDROID": "true"}',
                         "remote games table is empty"),
    "games_array.json": ('{"games": "[]", "timeBetweenAds": "abc"}', "not a JSON object"),
    "games_cut.json": ('{"games": "{\\"puzzle\\": {\\"type\\"", "timeBetweenAds": 1e308}',
                       "remote games table is not JSON"),
    "bad_entries.json": ('{"games": {"puzzle": 5, "skate": {"type": 7}, "piano": {"type": "", "date": "5_x"},'
                         ' "vine": {"type": "", "date": "abc"}, "rope": {"type": "", "date": "5"}},'
                         ' "timeBetweenAds": 1e300, "showAdsANDROID": "TRUE"}', "is not day_month"),
}


def broken(tinyzoo, work):
    for name, (text, why) in BROKEN.items():
        remote = work / name
        remote.write_text(text)
        data = work / ("data-" + remote.stem)
        status, log = run(tinyzoo, data, remote)
        check_common(status, log, name)
        if why not in log:
            fail(f"{name}: the log does not say why ({why!r})", log)
        if name == "bad_entries.json":
            for needle in ('"puzzle" is not an object', '"skate" has a "type"', '"piano"', '"vine"', '"rope"',
                           "does not fit a float"):
                if needle not in log:
                    fail(f"{name}: no log line about {needle}", log)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    tinyzoo, work = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    if "--broken" in sys.argv[3:]:
        broken(tinyzoo, work)
    else:
        normal(tinyzoo, work)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
