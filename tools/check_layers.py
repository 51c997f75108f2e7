#!/usr/bin/env python3
"""Fails when a file includes from a layer above its own, or from another game's folder.

The layers, lowest first, and what each may include (docs/ARCHITECTURE.md):
engine < services < core < menus/buttons < play < menus, games < app. A game's room is
games/<group>/<name>/; it may include its own room only. Tests follow the layer of the folder
they sit in. tools/, bench/, fuzz/ and tests/ stand outside the layers.

Usage: check_layers.py [ROOT]   (default: the repository holding this script)
"""
import pathlib
import re
import sys

ALLOWED = {
    "engine": {"engine"},
    "services": {"services", "engine"},
    "core": {"core", "services", "engine"},
    "buttons": {"buttons", "core", "services", "engine"},
    "play": {"play", "buttons", "core", "services", "engine"},
    "menus": {"menus", "play", "buttons", "core", "services", "engine"},
    "games": {"games", "play", "buttons", "core", "services", "engine"},
    "app": {"app", "games", "menus", "play", "buttons", "core", "services", "engine"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(rel):
    parts = rel.split("/")
    if parts[0] == "menus" and len(parts) > 1 and parts[1] == "buttons":
        return "buttons"
    return parts[0] if parts[0] in ALLOWED else None


def room_of(rel):
    parts = rel.split("/")
    if parts[0] == "games" and len(parts) >= 4:
        return "/".join(parts[:3])
    return None


def check(root):
    root = pathlib.Path(root)
    problems = []
    files = [p for ext in ("*.h", "*.cpp") for p in root.rglob(ext)]
    for path in sorted(files):
        rel = path.relative_to(root).as_posix()
        if rel.startswith("build/") or "/build/" in rel:
            continue
        layer = layer_of(rel)
        if layer is None:
            continue
        try:
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        except OSError as e:
            problems.append(f"{rel}: unreadable ({e})")
            continue
        for n, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if "/" not in target:
                continue  # a header beside the file
            tlayer = layer_of(target)
            if tlayer is None:
                continue
            if tlayer not in ALLOWED[layer]:
                problems.append(f"{rel}:{n}: {layer} includes \"{target}\" from {tlayer}, a layer above")
            elif layer == "games" and tlayer == "games":
                mine, theirs = room_of(rel), room_of(target)
                if theirs is not None and mine != theirs:
                    problems.append(f"{rel}:{n}: the game in {mine} includes \"{target}\" from another game")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} include(s) against the layer rules")
        return 1
    print("layers: every include follows the layer rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
