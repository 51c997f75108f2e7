#!/usr/bin/env python3
"""Tests of check_languages.py: it must pass a sound table and name each fault."""

import copy
import json
import subprocess
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import check_languages as cl  # noqa: E402


def sound_table():
    return {key: {code: "ok" for code in cl.LANGUAGE_CODES} for key in cl.REQUIRED_KEYS}


def encode(table):
    return json.dumps(table, ensure_ascii=False).encode("utf-8")


def without(table, key):
    t = copy.deepcopy(table)
    del t[key]
    return t


def with_text(table, key, code, text):
    t = copy.deepcopy(table)
    t[key][code] = text
    return t


def without_code(table, key, code):
    t = copy.deepcopy(table)
    del t[key][code]
    return t


def with_extra_code(table, key, code):
    t = copy.deepcopy(table)
    t[key][code] = "x"
    return t


class CheckTableTest(unittest.TestCase):
    def test_sound_table_passes(self):
        rows, problems = cl.check_table(encode(sound_table()))
        self.assertEqual(problems, [])
        self.assertEqual(rows, len(cl.REQUIRED_KEYS))

    def test_extra_rows_are_allowed(self):
        t = sound_table()
        t["spare_text"] = {code: "x" for code in cl.LANGUAGE_CODES}
        self.assertEqual(cl.check_table(encode(t))[1], [])

    def test_faulty_rows_are_reported(self):
        base = sound_table()
        cases = [
            # (what, table, fragment of each problem reported, in order)
            ("required key missing", without(base, "month_12"), "month_12: required key missing"),
            ("last notification missing", without(base, "notification_10"), "notification_10: required"),
            ("language missing", without_code(base, "settings", "zn"), "settings: missing zn"),
            ("Chinese under zh", with_extra_code(without_code(base, "exit_game", "zn"), "exit_game", "zh"),
             ("exit_game: missing zn", "exit_game: unknown code zh")),
            ("unknown code", with_extra_code(base, "begin_button", "de"), "begin_button: unknown code de"),
            ("empty text", with_text(base, "coming_soon", "fr", ""), "coming_soon.fr: empty"),
            ("blank text", with_text(base, "coming_soon", "ru", "  "), "coming_soon.ru: empty"),
            ("not a string", with_text(base, "month_3", "es", 3), "month_3.es: not a string"),
            ("leading space", with_text(base, "settings", "en", " Settings"), "starts with whitespace"),
            ("trailing newline", with_text(base, "settings", "en", "Settings\n"), "ends with whitespace"),
            ("paragraph in a button", with_text(base, "begin_button", "en", "Press here to start playing"),
             "begin_button.en: 27 wide, room for 16"),
            ("wide characters count double", with_text(base, "language_button", "zn", "简体中文语言选择按钮"),
             "language_button.zn: 20 wide"),
        ]
        for what, table, expected in cases:
            if isinstance(expected, str):
                expected = (expected,)
            with self.subTest(what):
                problems = cl.check_table(encode(table))[1]
                self.assertEqual(len(problems), len(expected), problems)
                for fragment, problem in zip(expected, problems):
                    self.assertIn(fragment, problem)

    def test_trailing_no_break_space_is_allowed(self):
        t = with_text(sound_table(), "coming_soon", "fr", "Bientôt\u00a0")
        self.assertEqual(cl.check_table(encode(t))[1], [])

    def test_broken_files_are_reported(self):
        good = encode(sound_table())
        dup = b'{"settings": {"en": "a"}, ' + good[1:-1] + b"}"
        cases = [
            ("not JSON", b'{"settings": ', "not valid JSON"),
            ("duplicate key", dup, "duplicate member 'settings'"),
            ("not UTF-8", '{"settings": "Réglages"}'.encode("latin-1"), "not UTF-8"),
            ("top level array", b"[]", "top level is not a JSON object"),
        ]
        for what, raw, expected in cases:
            with self.subTest(what):
                problems = cl.check_table(raw)[1]
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])

    def test_row_that_is_not_an_object(self):
        t = sound_table()
        t["settings"] = "Settings"
        self.assertEqual(cl.check_table(encode(t))[1], ["settings: row is not an object"])


class CommandLineTest(unittest.TestCase):
    def run_check(self, *args):
        return subprocess.run(
            [sys.executable, str(HERE / "check_languages.py"), *args],
            capture_output=True, text=True,
        )

    def test_shipped_table_passes(self):
        r = self.run_check()
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertRegex(r.stdout, r"^languages: OK, \d+ keys x 6 languages")

    def test_faulty_table_fails_with_summary(self):
        import tempfile
        with tempfile.TemporaryDirectory() as d:
            path = Path(d) / "Languages.json"
            path.write_bytes(encode(without(sound_table(), "exit_game")))
            r = self.run_check(str(path))
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout.strip(), "languages: FAILED, 1 problem(s) in Languages.json")
        self.assertIn("exit_game: required key missing", r.stderr)

    def test_missing_file_fails(self):
        r = self.run_check("/nonexistent/Languages.json")
        self.assertEqual(r.returncode, 1)
        self.assertIn("cannot read", r.stdout)


if __name__ == "__main__":
    unittest.main()
