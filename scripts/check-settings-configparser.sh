#!/bin/sh
# Writes a settings file through the real window (offscreen) with every kind
# of awkward text and reads it back with Python's configparser
# (interpolation=None, Windows-1251): the sections, keys and values must be
# the ones the program meant.
#
#   scripts/check-settings-configparser.sh [BUILD-DIR | PATH-TO-quillar_gen_settings_file]
#
# A build dir (default: build) has the writer built in it first; the test
# settings_configparser names the program its build made. Exits 77 (skipped)
# where there is no python3.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
target=${1:-"$here/../build"}

if ! command -v python3 >/dev/null 2>&1; then
    echo "skipped: python3 not found; the settings file was not checked with configparser"
    exit 77
fi

if [ -d "$target" ]; then
    cmake --build "$target" --target quillar_gen_settings_file >/dev/null
    generator="$target/bench/settings/quillar_gen_settings_file"
else
    generator=$target
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$generator" sample "$folder" >/dev/null 2>"$folder/log" || {
    cat "$folder/log" >&2
    echo "FAIL: the sample settings file could not be written"
    exit 1
}
python3 "$here/check-settings-configparser.py" "$folder/quillar.INI" "$folder/expected.json"
