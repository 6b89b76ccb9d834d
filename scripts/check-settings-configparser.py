#!/usr/bin/env python3
"""Reads a settings file the program wrote with Python's configparser and
checks that its sections, keys and values are the ones the program meant.

    check-settings-configparser.py <quillar.INI> <expected.json>

expected.json comes from quillar_gen_settings_file: every section with its
keys and values in order (UTF-8), and the window's own list items.
configparser takes blanks off both ends of a value; the comparison does the
same to the expected value.
"""
import configparser
import json
import sys


def main():
    ini_path, expected_path = sys.argv[1:3]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)

    failures = []
    with open(ini_path, "rb") as f:
        raw = f.read()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"":
        failures.append("the file does not end with CR LF")
    if any(b"\r" in line or b"\n" in line for line in lines):
        failures.append("a line ends with a bare CR or LF")

    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys as written
    with open(ini_path, encoding="cp1251", newline=None) as f:
        parser.read_file(f)

    names = [name for name, _ in expected["sections"]]
    if parser.sections() != names:
        failures.append(f"sections {parser.sections()} != {names}")
    keys_checked = 0
    for name, pairs in expected["sections"]:
        if not parser.has_section(name):
            continue
        got_keys = list(parser[name].keys())
        want_keys = [key for key, _ in pairs]
        if got_keys != want_keys:
            failures.append(f"[{name}] keys {got_keys[:5]}... != {want_keys[:5]}...")
        for key, value in pairs:
            keys_checked += 1
            got = parser[name].get(key)
            if got != value.strip():
                failures.append(f"[{name}] {key}: {got!r} != {value.strip()!r}")

    main_section = names[0] if names else ""
    for prop, items in expected["lists"].items():
        section = f"{main_section}.{prop}"
        if not items:
            if parser.has_section(section):
                failures.append(f"[{section}] written for an empty list")
            continue
        if not parser.has_section(section):
            failures.append(f"[{section}] missing")
            continue
        if parser[section].get("Count") != str(len(items)):
            failures.append(f"[{section}] Count {parser[section].get('Count')!r} != {len(items)}")
        for i, item in enumerate(items):
            got = parser[section].get(f"Item{i}")
            if got != item.strip():
                failures.append(f"[{section}] Item{i}: {got!r} != {item.strip()!r}")

    for failure in failures[:20]:
        print("FAIL:", failure)
    if failures:
        print(f"configparser disagrees with the program in {len(failures)} places")
        return 1
    print(f"configparser read {len(names)} sections and {keys_checked} keys, "
          f"all as the program wrote them ({', '.join(f'{k}: {len(v)}' for k, v in expected['lists'].items())})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
