#!/usr/bin/env python3
"""Checks the translation table assets/Languages.json.

The table maps each text key to an object from language code to text. The
game asks for a fixed set of keys and shows "No Word" for a missing one, so a
forgotten or half-filled row only shows up on screen; this check catches it
before that.

Usage: check_languages.py [TABLE]   (default: assets/Languages.json)
Exit status 0 when the table is sound, 1 otherwise. Prints a one-line summary.
"""

import json
import sys
import unicodedata
from pathlib import Path

# Language codes in the order of the language button's cycle. "zn" is the
# code the game uses for Chinese (also a voice folder name), not "zh".
LANGUAGE_CODES = ("en", "es", "zn", "ru", "pt", "fr")

# Every key the screens and the notifications ask LanguageManager for.
REQUIRED_KEYS = (
    # settings panel: the language button shows the current language's name
    "language_button",
    "settings",
    # exit panel question
    "exit_game",
    # intro: the three parents' pages and the start button
    "parent_menu_1",
    "parent_menu_2",
    "parent_menu_3",
    "begin_button",
    # game ribbons
    "coming_soon",
    "notAvailable_game_icon",
    "available_game_icon",
    "unlock_game_icon",
    # launch dates on ribbons: "month_" + month number
    *(f"month_{m}" for m in range(1, 13)),
    # reminder notifications: channel name, title, "notification_" + 1..10
    "notification_channel",
    "notification_title",
    *(f"notification_{n}" for n in range(1, 11)),
    # parents' gate title; settings panel's parents button and the parents' information page
    "parent_gate_title",
    "parents_button",
    "sound_button",
    "parents_info_title",
    "parents_info_body",
    "parents_info_credits",
)

# Rough room per text, in width units (a full-width character counts 2).
# Not a layout engine: it catches a paragraph pasted into a button.
ROOM = {
    "language_button": 16,
    "settings": 16,
    "begin_button": 16,
    "exit_game": 40,
    "coming_soon": 20,
    "notAvailable_game_icon": 20,
    "available_game_icon": 20,
    "unlock_game_icon": 20,
    "notification_channel": 24,
    "notification_title": 32,
    "parent_gate_title": 24,
    "parents_button": 14,
    "sound_button": 14,
    "parents_info_title": 28,
    "parents_info_body": 560,
    "parents_info_credits": 180,
}
ROOM_BY_PREFIX = (("parent_menu_", 240), ("month_", 12), ("notification_", 80))

DEFAULT_TABLE = Path(__file__).resolve().parents[2] / "assets" / "Languages.json"


def room_for(key):
    if key in ROOM:
        return ROOM[key]
    for prefix, room in ROOM_BY_PREFIX:
        if key.startswith(prefix):
            return room
    return None


def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in text)


class DuplicateKey(ValueError):
    pass


def _no_duplicates(pairs):
    seen = {}
    for name, value in pairs:
        if name in seen:
            # json.loads would silently keep the last one
            raise DuplicateKey(f"duplicate member {name!r}")
        seen[name] = value
    return seen


def check_text(key, code, text):
    """Problems with one translation."""
    where = f"{key}.{code}"
    if not isinstance(text, str):
        return [f"{where}: not a string"]
    if not text.strip():
        return [f"{where}: empty"]
    problems = []
    if text != text.lstrip():
        problems.append(f"{where}: starts with whitespace")
    # A trailing no-break space is deliberate (French space before a "!" that
    # the ribbon appends); any other trailing whitespace is a slip.
    if text.rstrip("\u00a0") != text.rstrip():
        problems.append(f"{where}: ends with whitespace")
    room = room_for(key)
    if room is not None and width(text) > room:
        problems.append(f"{where}: {width(text)} wide, room for {room}")
    return problems


def check_table(raw):
    """Returns (number of rows, list of problems) for the table's bytes."""
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return 0, [f"not UTF-8: {e}"]
    try:
        table = json.loads(text, object_pairs_hook=_no_duplicates)
    except (ValueError, DuplicateKey) as e:
        return 0, [f"not valid JSON: {e}"]
    if not isinstance(table, dict):
        return 0, ["top level is not a JSON object"]

    problems = []
    for key, row in table.items():
        if not isinstance(row, dict):
            problems.append(f"{key}: row is not an object")
            continue
        missing = [c for c in LANGUAGE_CODES if c not in row]
        extra = sorted(c for c in row if c not in LANGUAGE_CODES)
        if missing:
            problems.append(f"{key}: missing {', '.join(missing)}")
        if extra:
            problems.append(f"{key}: unknown code {', '.join(extra)}")
        for code in LANGUAGE_CODES:
            if code in row:
                problems.extend(check_text(key, code, row[code]))
    for key in REQUIRED_KEYS:
        if key not in table:
            problems.append(f"{key}: required key missing")
    return len(table), problems


def main(argv):
    if len(argv) > 2:
        print("usage: check_languages.py [TABLE]", file=sys.stderr)
        return 2
    path = Path(argv[1]) if len(argv) == 2 else DEFAULT_TABLE
    try:
        raw = path.read_bytes()
    except OSError as e:
        print(f"languages: cannot read {path}: {e.strerror}")
        return 1
    rows, problems = check_table(raw)
    for p in problems:
        print(f"  {p}", file=sys.stderr)
    if problems:
        print(f"languages: FAILED, {len(problems)} problem(s) in {path.name}")
        return 1
    print(
        f"languages: OK, {rows} keys x {len(LANGUAGE_CODES)} languages, "
        f"{len(REQUIRED_KEYS)} required keys present"
    )
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
