# Shared by the scripts that drive the Windows program under Wine on an X
# display (scripts/e2e-windows.sh, scripts/windows-install-check.sh): Wine,
# its prefix and its server, and the program's windows as Wine shows them.
# Sourced after scripts/e2e-lib.sh.

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# The faces of a Windows installation that Debian's Wine keeps in
# fonts-wine and puts into no prefix: Tahoma, Wine's "MS Shell Dlg", and
# "MS Sans Serif" as the bitmap face Windows has of it (which the window
# leaves for the dialog face, as Qt does not draw bitmap faces).
wine_fonts=(/usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf /usr/share/wine/fonts/sserife.fon)

# need_wine: skips unless Wine and its fonts are installed.
need_wine() {
  [ -x "$wine" ] || skip "Wine is not installed (wine64)"
  local font
  for font in "${wine_fonts[@]}"; do
    [ -f "$font" ] || skip "Wine's fonts are not installed (fonts-wine: no $font)"
  done
}

# use_wine_locale LOCALE: the locale Wine runs in (locale, which
# start_program uses too): it sets the Windows locale and code pages, and
# Wine names the Unix files in its character set. A private copy where the
# machine has none.
use_wine_locale() {
  locale=$1
  locale -a 2>/dev/null | grep -qix "${1%%.*}.utf-\?8" && return 0
  mkdir -p "$work/locale"
  localedef -i "${1%%.*}" -f UTF-8 "$work/locale/$1" 2>"$work/localedef.log" ||
    fatal "the locale $1 for Wine" "localedef: $(head -c 300 "$work/localedef.log")"
  export LOCPATH=$work/locale
}
# win ARGUMENT...: Wine in that locale.
win() { env LANG="$locale" LC_ALL="$locale" "$wine" "$@"; }

# start_wine DLL-OVERRIDES: a new Wine prefix in work/wine with the Windows
# faces, and one Wine server for every run that follows, ended with the
# run. Wine's output goes to work/wine.log, which program_output shows.
start_wine() {
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES=$1
  unset WINEPATH WINEDLLPATH
  trap 'stop_wine; end_workspace' EXIT
  program_logs+=(wine.log)
  mkdir -p "$WINEPREFIX"
  win wineboot --init >>"$work/wine.log" 2>&1 || fatal "a new Wine prefix" "wineboot failed"
  "$wineserver" -w
  cp "${wine_fonts[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
  "$wineserver" -p
  # Wine's own services start with the first run and keep its output
  # open: a run of no output of its own starts them.
  win cmd /c exit </dev/null >>"$work/wine.log" 2>&1 || true
}
stop_wine() { "$wineserver" -k >/dev/null 2>&1 || true; }

# The Windows path of a Unix one and the other way round.
windows_path() { win winepath -w "$1" 2>>"$work/wine.log" | tr -d '\r'; }
unix_path() { win winepath -u "$1" 2>>"$work/wine.log" | tr -d '\r'; }

# windows_titled TITLE: the visible top-level windows with that title, of
# any program.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# takes_keys WINDOW KEYS...: WINDOW activated and the keys, a copy command,
# pressed in it until they put something on the clipboard (copy_reaches):
# under Wine a window can be the active one for the window manager a while
# before Wine gives it the keys. At most three times, each failure said.
takes_keys() {
  local target=$1 try
  shift
  for try in 1 2 3; do
    activate "$target" || true
    copy_reaches "$@" && return 0
    note "$(xdotool getwindowname "$target" 2>/dev/null) took no $* (try $try of 3)"
  done
  return 1
}
