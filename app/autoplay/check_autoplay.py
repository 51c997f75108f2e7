#!/usr/bin/env python3
"""Runs `tinyzoo --headless --autoplay GAME` on a fresh data folder and checks the result.

Usage: check_autoplay.py TINYZOO DATA_DIR GAME [--assets DIR] [--remote-config FILE --expect-ad-card]
Exit 0 when the run ended 0 and every game it played was won and left a full trail in
analytics.jsonl: screen_view, level_start, level_end and BtnBackPopEnd, each with its level_name
(screen_name for the screen view). For "all", the games played must be exactly the games the
shipped remote table makes available and the program has on its game registry (--list-games), in
the carousel's order.
"""
import json
import os
import re
import shutil
import subprocess
import sys


def available_games(assets):
    with open(os.path.join(assets, "remote_config.json")) as f:
        remote = json.load(f)
    table = remote.get("games", {})
    if isinstance(table, str):
        table = json.loads(table)
    with open(os.path.join(assets, "Data", "CharacterDataContainer.json")) as f:
        catalogue = json.load(f)
    out = []
    for ch in catalogue["data"]:
        for g in ch["games"]:
            entry = table.get(g["gameID"], {})
            kind = entry.get("type", g.get("defaultType", ""))
            if kind != "":
                out.append(g["gameName"])
    return out


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    exe, data, game = sys.argv[1:4]
    assets = sys.argv[sys.argv.index("--assets") + 1] if "--assets" in sys.argv else \
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    extra = []
    if "--remote-config" in sys.argv:
        extra = ["--remote-config", sys.argv[sys.argv.index("--remote-config") + 1]]
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    run = subprocess.run([exe, "--headless", "--autoplay", game, "--data-dir", data] + extra,
                         capture_output=True, text=True, timeout=600)
    problems = []
    # An ad card on the way back must have been closed by the child, not waited out.
    if "--expect-ad-card" in sys.argv:
        shown = run.stderr.count("house ads: the card is up")
        closed = run.stderr.count("house ads: the card is closed")
        if shown == 0 or closed != shown:
            problems.append(f"ad cards shown {shown}, closed {closed}")
    if run.returncode != 0:
        tail = run.stderr.strip().splitlines()[-1:] or ["(no reason)"]
        problems.append(f"exit status {run.returncode}: {tail[0]}")
    won = re.findall(r"^autoplay: (\S+) won in ([0-9.]+) s$", run.stdout, re.M)
    played = [scene for scene, _ in won]
    if game == "all":
        listed = subprocess.run([exe, "--list-games"], capture_output=True, text=True, timeout=60)
        registered = set(listed.stdout.split())
        expected = [g for g in available_games(assets) if g in registered]
        if not expected:
            problems.append("no available game on the registry")
    else:
        expected = [game]
    if played != expected:
        problems.append(f"games won {played}, expected {expected}")

    events = []
    path = os.path.join(data, "analytics.jsonl")
    if os.path.exists(path):
        with open(path) as f:
            events = [json.loads(line) for line in f if line.strip()]
    else:
        problems.append("no analytics.jsonl")

    def has(name, key, scene):
        return any(e.get("name") == name and e.get("parameters", {}).get(key) == scene for e in events)

    for scene in expected:
        for name, key in (("screen_view", "screen_name"), ("level_start", "level_name"),
                          ("level_end", "level_name"), ("BtnBackPopEnd", "level_name")):
            if not has(name, key, scene):
                problems.append(f"{scene}: no {name} with {key} {scene}")
        # In the order a child goes: in, won, back.
        order = [i for i, e in enumerate(events)
                 if e.get("parameters", {}).get("level_name") == scene
                 and e.get("name") in ("level_start", "level_end", "BtnBackPopEnd")]
        names = [events[i]["name"] for i in order]
        if names[:3] != ["level_start", "level_end", "BtnBackPopEnd"]:
            problems.append(f"{scene}: events in the order {names}")

    print(run.stdout, end="")
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
