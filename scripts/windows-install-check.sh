#!/usr/bin/env bash
# Proves the Windows release (scripts/windows-package.sh) under Wine, as a
# user meets it: in a fresh Wine prefix of its own, on Xvfb with openbox,
# with a Russian Windows locale,
#  1. the archive: its files are the list's, and every DLL its programs and
#     plugins import is in it or is Windows' own (and that check notices a
#     DLL taken out);
#  2. the installer, silent (/S): the files in Program Files\Квиллар, the
#     Start-menu shortcut, the entry in the list of programs (wine reg);
#  3. the installed program started from its Start-menu shortcut: 2+3*4
#     gives 14 through the clipboard, "Сохранять параметры" and closing
#     write quillar.INI to %APPDATA%\Квиллар and nothing beside the program;
#  4. the installer run again (with /DESKTOP) upgrades in place and keeps the
#     settings, which the program then restores; while the program runs, the
#     installer and the uninstaller refuse and change nothing;
#  5. the silent uninstaller removes the files, the shortcuts and the entry
#     and leaves the settings and a file of the user's;
#  6. the archive unpacked into a folder with Cyrillic letters and blanks in
#     its path, without WINEPATH: the program starts and keeps its settings
#     beside itself.
#
#   scripts/windows-install-check.sh [BUILD-DIR]      (default: build-windows)
#
# The release must be in BUILD-DIR/release. One Wine server serves every run
# and is stopped at the end; the prefix and the display are removed. Prints
# "windows-install: ok: …" or "windows-install: FAILED: … (what was seen)"
# per check and "N passed, N failed"; exits 0 when all pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows}
case $build in /*) ;; *) build=$root/$build ;; esac
release=$build/release

source "$root/scripts/deps.sh"
quillar_install_packages "${QUILLAR_WINDOWS_INSTALL_CHECK_PACKAGES[@]}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
name=quillar-$version-windows-x64
setup=$release/quillar-$version-setup.exe
archive=$release/$name.zip
for file in "$setup" "$archive"; do
  if [ ! -f "$file" ]; then
    echo "windows-install: FAILED: no ${file#"$root"/} (scripts/windows-package.sh makes it)"
    exit 1
  fi
done

e2e_name=windows-install
# Nothing here is optional: what would skip an end-to-end run (no display,
# no Wine) fails the check.
e2e_required=1
source "$root/scripts/e2e-lib.sh"
source "$root/scripts/e2e-wine-lib.sh"
need_wine
need_tools Xvfb openbox xdotool xclip xprop unzip
make_workspace quillar-windows-install

expect() { # WHAT COMMAND...: ok when the command succeeds; its output says why not
  local what=$1 why
  shift
  if why=$("$@" 2>&1); then ok "$what"; else failed "$what" "${why:-it did not}"; fi
}
step() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }

# --- 1. The archive -----------------------------------------------------

step "the archive"
unpacked=$work/unpacked
mkdir -p "$unpacked"
unzip -q "$archive" -d "$unpacked"
listed=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' "$root/packaging/windows/archive-files.txt" | grep -v '^$' | sort)
same_files_as_list() {
  local top found
  top=$(cd "$unpacked" && ls -A)
  [ "$top" = "$name" ] || {
    echo "the archive's top level holds: ${top//$'\n'/, }"
    return 1
  }
  found=$(cd "$unpacked/$name" && find . -type f -printf '%P\n' | sort)
  diff <(echo "$listed") <(echo "$found") | sed -n 's/^</missing:/p; s/^>/not listed:/p' | paste -sd' ' | grep . && return 1
  return 0
}
expect "the archive holds one folder, $name, with the files of archive-files.txt" same_files_as_list
expect "every DLL the archive's programs and plugins import is in it or is Windows' own" \
  "$root/scripts/windows-imports.sh" "$unpacked/$name"
# The same check on a copy without the threads library that Qt imports.
cp -r "$unpacked/$name" "$work/less"
rm "$work/less/libwinpthread-1.dll"
notices_missing_dll() {
  local report
  if report=$("$root/scripts/windows-imports.sh" "$work/less" 2>&1); then
    echo "it passed: $report"
    return 1
  fi
  grep -q 'missing libwinpthread-1.dll, imported by.*Qt6Core.dll' <<<"$report" || {
    echo "$report"
    return 1
  }
}
expect "the import check fails on the archive without libwinpthread-1.dll, naming it" notices_missing_dll
rm -rf "$work/less"

# --- The display and the Wine prefix --------------------------------------

step "display and Wine prefix"
start_display Xvfb 1024x768x24 96
# A Russian Windows, as the program's users have: its ANSI code page is
# Windows-1251, which Wine also uses for the parts of a shortcut that are
# not Unicode.
use_wine_locale ru_RU.UTF-8
# No .NET or HTML engine to install, and no Linux menu entries made from
# the shortcuts.
start_wine "mscoree,mshtml=,winemenubuilder.exe=d"

# The Windows folders of this prefix, and their Unix paths.
windows_variable() { win cmd /c echo "%$1%" 2>>"$work/wine.log" | tr -d '\r'; }
program_files=$(windows_variable ProgramFiles)
installed_windows="$program_files\\Квиллар"
installed=$(unix_path "$installed_windows")
settings_dir=$(unix_path "$(windows_variable APPDATA)\\Квиллар")
settings_file=$settings_dir/quillar.INI
start_menu=$(unix_path "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs")
start_shortcut_windows="$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Квиллар.lnk"
desktop_shortcut=$(unix_path "$(windows_variable PUBLIC)\\Desktop")/Квиллар.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillar'
app_path_key='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\quillar.exe'
if [ -z "$installed" ] || [ -z "$settings_dir" ] || [ -z "$start_menu" ]; then
  fatal "the prefix's folders" "Program Files '$installed', settings '$settings_dir', Start menu '$start_menu'"
fi

# The shortcut reader, built with the cross compiler.
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -o "$work/shortcut-info.exe" \
  "$root/tests/packaging/ShortcutInfo.cpp" -lole32 -luuid ||
  fatal "the shortcut reader builds" "x86_64-w64-mingw32-g++-posix failed"
shortcut_info() { win "$work/shortcut-info.exe" "$1" 2>>"$work/wine.log" | tr -d '\r'; }

# --- Helpers --------------------------------------------------------------

timed_run() { # LABEL COMMAND...: runs it, keeps its status in $status and its time
  local label=$1 start
  shift
  start=$(now_ms)
  status=0
  "$@" >>"$work/wine.log" 2>&1 || status=$?
  echo "   $label: status $status, $(($(now_ms) - start)) ms"
}
run_installer() { timed_run "$(basename "$setup")" win "$setup" /S "$@"; }

# The installed files: the list's, each the same bytes as in the archive,
# and the uninstaller; nothing else.
installed_as_archive() {
  local file faults=()
  while IFS= read -r file; do
    cmp -s "$unpacked/$name/$file" "$installed/$file" || faults+=("$file")
  done <<<"$listed"
  [ -f "$installed/uninstall.exe" ] || faults+=("uninstall.exe missing")
  local found extra
  found=$(cd "$installed" && find . -type f -printf '%P\n' | sort)
  extra=$(comm -13 <(printf '%s\nuninstall.exe\n' "$listed" | sort) <(echo "$found") | paste -sd' ')
  [ -z "$extra" ] || faults+=("not installed by it: $extra")
  [ ${#faults[@]} -eq 0 ] || {
    echo "differ or missing: ${faults[*]}"
    return 1
  }
}

# A shortcut to the installed program, as the shell reads it.
shortcut_to_program() {
  local info expected
  [ -f "$1" ] || {
    echo "no $1"
    return 1
  }
  info=$(shortcut_info "$2")
  expected="target=$installed_windows\\quillar.exe
target-items=$installed_windows\\quillar.exe
arguments=
folder=$installed_windows
icon=$installed_windows\\quillar.exe
icon-index=0
description=Научный калькулятор"
  [ "$info" = "$expected" ] || {
    echo "it reads: ${info//$'\n'/; }"
    return 1
  }
}

# The uninstall entry's values, from the registry as Wine exports it
# (UTF-16; "reg query" prints Cyrillic as question marks).
registry_values() {
  rm -f "$work/key.reg"
  win reg export "$1" "$(windows_path "$work/key.reg")" /y >>"$work/wine.log" 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}
registered() {
  local values expected line missing=()
  win reg query "$uninstall_key" >>"$work/wine.log" 2>&1 || {
    echo "reg query finds no $uninstall_key"
    return 1
  }
  values=$(registry_values "$uninstall_key") || {
    echo "reg export failed"
    return 1
  }
  local quoted=${installed_windows//\\/\\\\}
  for line in "\"DisplayName\"=\"Квиллар\"" "\"DisplayVersion\"=\"$1\"" '"Publisher"="Quillar developers"' \
    "\"InstallLocation\"=\"$quoted\"" "\"DisplayIcon\"=\"\\\"$quoted\\\\quillar.exe\\\",0\"" \
    "\"UninstallString\"=\"\\\"$quoted\\\\uninstall.exe\\\"\"" \
    "\"QuietUninstallString\"=\"\\\"$quoted\\\\uninstall.exe\\\" /S\""; do
    grep -qxF -- "$line" <<<"$values" || missing+=("$line")
  done
  # In kilobytes, within 2 % of the installed files' size.
  local estimated actual
  estimated=$(sed -n 's/^"EstimatedSize"=dword://p' <<<"$values")
  actual=$(find "$installed" -type f -printf '%s\n' | awk '{sum += $1} END {print int(sum / 1024)}')
  if [ -z "$estimated" ] || [ $((16#$estimated * 100)) -lt $((actual * 98)) ] ||
    [ $((16#$estimated * 100)) -gt $((actual * 102)) ]; then
    missing+=("EstimatedSize near $actual KB (is '${estimated:-none}')")
  fi
  [ ${#missing[@]} -eq 0 ] || {
    echo "no ${missing[*]}; the key holds: ${values//$'\n'/ }"
    return 1
  }
}
app_path_registered() {
  local values
  values=$(registry_values "$app_path_key") || {
    echo "no $app_path_key"
    return 1
  }
  grep -qxF "@=\"${installed_windows//\\/\\\\}\\\\quillar.exe\"" <<<"$values" || {
    echo "$values"
    return 1
  }
}

# The program's window: Wine gives it the Unix process of quillar.exe as
# _NET_WM_PID, which tells when the program has ended. started_window: the
# window titled as the program's, and its process as pid.
started_window() {
  window=$(windows_titled "$title" | head -1)
  [ -n "$window" ] || return 1
  pid=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | awk '{print $3}')
  [ -n "$pid" ]
}
no_window() { [ -z "$(windows_titled "$title")" ]; }
# open_program WHAT COMMAND...: starts the program with the command (a
# shortcut through "start", say) and waits for its window.
open_program() {
  local what=$1
  shift
  wait_until 10 no_window || fatal "$what" "a window of the program is already there"
  program_command=("$@")
  start_program --log wine.log
  if wait_until 30 started_window; then
    ok "$what"
  else
    fatal "$what" "no window titled $title within 30 s"
  fi
  activate || fatal "$what: its window can be activated" "the active window is $(xdotool getactivewindow 2>/dev/null)"
}
# "Сохранять параметры" in the maximum size (Ctrl+F4): the settings group at
# 288,0, its panel at 8,16, the switch at 8,8 in it; then the close key.
save_settings_and_close() {
  local what=$1
  activate || true
  xdotool key ctrl+F4
  wait_until 5 size_is 618x452 || failed "Ctrl+F4 gives the maximum size" "client area $(client_size "$window")"
  xdotool mousemove --window "$window" 314 32 click 1
  sleep 0.3
  close_program "$what"
}
close_program() {
  activate || true
  xdotool key alt+F4
  if wait_until 15 exited; then
    ok "$1"
  else
    fatal "$1" "still running 15 s after Alt+F4"
  fi
}
# The settings file as it is now, for comparing later (empty when there is
# none, which a later comparison with a settings file reports).
keep_settings() { cp "$settings_file" "$work/settings-before" 2>/dev/null || : >"$work/settings-before"; }
settings_hold() { # FILE KEY=VALUE...
  local settings_file=$1 line missing=()
  shift
  [ -f "$settings_file" ] || {
    echo "no $settings_file"
    return 1
  }
  for line in "$@"; do
    [ "$(setting "${line%%=*}")" = "$line" ] || missing+=("$line")
  done
  [ ${#missing[@]} -eq 0 ] || {
    echo "$settings_file lacks ${missing[*]}"
    return 1
  }
}

# --- 2. The installer -----------------------------------------------------

step "install"
run_installer
if [ "$status" -eq 0 ]; then
  ok "the installer with /S ends with status 0"
else
  fatal "the installer with /S ends with status 0" "status $status"
fi
expect "the installed files in $program_files\\Квиллар are the archive's, with uninstall.exe" installed_as_archive
expect "the Start-menu shortcut Квиллар.lnk leads to the installed quillar.exe, with its icon" \
  shortcut_to_program "$start_menu/Квиллар.lnk" "$start_shortcut_windows"
expect "no desktop shortcut unless asked for" test ! -e "$desktop_shortcut"
expect "the list of programs has Квиллар $version: name, version, publisher, folder, icon, size, uninstall commands" \
  registered "$version"
expect "quillar.exe is registered under App Paths" app_path_registered
calc_gives_14() {
  local out
  out=$(win "$installed_windows\\quillar-calc.exe" "2+3*4" 2>>"$work/wine.log" | tr -d '\r')
  [ "$out" = 14 ] || {
    echo "it printed '$out'"
    return 1
  }
}
expect "the installed quillar-calc.exe gives 14 for 2+3*4" calc_gives_14

# --- 3. The installed program ---------------------------------------------

step "the installed program"
open_program "the installed program starts from its Start-menu shortcut" "$wine" start "$start_shortcut_windows"
evaluate '2+3*4'
expect_line "2+3*4 Enter gives 14 (read through the clipboard)" 14
save_settings_and_close '"Сохранять параметры" chosen, Alt+F4 ends the program'
expect "quillar.INI is in %APPDATA%\\Квиллар with the choice and the line" \
  settings_hold "$settings_file" RB1_Checked=True CB1_Text=14
expect "nothing is written beside the installed program" installed_as_archive
keep_settings

# --- 4. Upgrade -----------------------------------------------------------

step "upgrade"
run_installer /DESKTOP
if [ "$status" -eq 0 ]; then
  ok "the installer run again (/S /DESKTOP) ends with status 0"
else
  failed "the installer run again (/S /DESKTOP) ends with status 0" "status $status"
fi
expect "the upgraded files are in place" installed_as_archive
expect "the list of programs still has one Квиллар $version" registered "$version"
expect "the upgrade adds the desktop shortcut asked for" \
  shortcut_to_program "$desktop_shortcut" "$(windows_variable PUBLIC)\\Desktop\\Квиллар.lnk"
expect "the settings file is untouched by the upgrade" cmp "$settings_file" "$work/settings-before"

open_program "the upgraded program starts from its desktop shortcut" \
  "$wine" start "$(windows_variable PUBLIC)\\Desktop\\Квиллар.lnk"
expect_line "the upgraded program restores the line 14 from %APPDATA%" 14
run_installer
program_kept() { cmp -s "$unpacked/$name/quillar.exe" "$installed/quillar.exe"; }
if [ "$status" -eq 2 ] && program_kept; then
  ok "while the program runs, a silent installer refuses (status 2) and leaves it"
else
  failed "while the program runs, a silent installer refuses (status 2) and leaves it" "status $status"
fi
# "_?=" keeps the uninstaller in its folder, so that its status is the
# removal's own. It must stand unquoted at the end of the command line,
# which Wine quotes for an argument with blanks: the command goes through a
# batch file, in the OEM code page of the Russian locale.
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$installed_windows" "$installed_windows" |
  iconv -f UTF-8 -t CP866 >"$work/uninstall-in-place.bat"
timed_run "uninstall.exe /S _?=" win cmd /c "$(windows_path "$work/uninstall-in-place.bat")"
still_installed() { [ "$status" -eq 2 ] && installed_as_archive && registered "$version"; }
expect "while the program runs, a silent uninstaller refuses (status 2) and removes nothing" still_installed
close_program "the upgraded program closes"
keep_settings
run_installer
keeps_desktop() { [ "$status" -eq 0 ] && [ -f "$desktop_shortcut" ]; }
expect "an upgrade without /DESKTOP keeps the desktop shortcut made before" keeps_desktop

# --- 5. Uninstall ---------------------------------------------------------

step "uninstall"
printf 'Мои записи\r\n' >"$installed/Мои заметки.txt"
timed_run "uninstall.exe" win "$installed_windows\\uninstall.exe" /S
if [ "$status" -eq 0 ]; then
  ok "the uninstaller with /S ends with status 0"
else
  failed "the uninstaller with /S ends with status 0" "status $status"
fi
# The uninstaller works from a copy of itself in the temporary folder, so
# that it can remove itself: the process started ends at once. Its last
# step removes the entry in the list of programs.
uninstall_finished() { ! win reg query "$uninstall_key" >/dev/null 2>&1; }
removal_start=$(now_ms)
poll_interval=0.2 wait_until 60 uninstall_finished || true
echo "   the removal: $(($(now_ms) - removal_start)) ms after the command returned"
only_users_file_left() {
  local left
  left=$(cd "$installed" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | sort | paste -sd' ')
  [ "$left" = "Мои заметки.txt" ] || {
    echo "left in the folder: ${left:-nothing, or no folder}"
    return 1
  }
}
expect "the program's files are gone; the user's file and so its folder stay" only_users_file_left
expect "the Start-menu shortcut is gone" test ! -e "$start_menu/Квиллар.lnk"
expect "the desktop shortcut is gone" test ! -e "$desktop_shortcut"
not_registered() {
  if win reg query "$1" >>"$work/wine.log" 2>&1; then
    echo "reg query still finds $1"
    return 1
  fi
}
expect "the list of programs has no Квиллар (reg query finds no key)" not_registered "$uninstall_key"
expect "App Paths has no quillar.exe" not_registered "$app_path_key"
expect "the settings in %APPDATA%\\Квиллар stay as they were" cmp "$settings_file" "$work/settings-before"

# --- 6. The portable archive ----------------------------------------------

step "the portable archive"
portable_windows='C:\Мои программы\Квиллар портативный'
portable=$(unix_path "$portable_windows")
mkdir -p "$portable"
unzip -q "$archive" -d "$portable"
portable_program="$portable_windows\\$name\\quillar.exe"
open_program "the unpacked program starts from $portable_windows\\$name without WINEPATH" \
  "$wine" "$portable_program"
evaluate '2+3*4'
expect_line "the unpacked program gives 14 for 2+3*4" 14
save_settings_and_close '"Сохранять параметры" chosen, the unpacked program closes'
expect "its quillar.INI is beside it, as a portable program's" \
  settings_hold "$portable/$name/quillar.INI" RB1_Checked=True CB1_Text=14
expect "the settings in %APPDATA%\\Квиллар are not the portable program's" \
  cmp "$settings_file" "$work/settings-before"

step "result"
printf '   %s: %s bytes\n' "$(basename "$setup")" "$(stat -c %s "$setup")" \
  "$(basename "$archive")" "$(stat -c %s "$archive")"
end_checks
