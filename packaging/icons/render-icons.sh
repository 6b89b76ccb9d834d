#!/usr/bin/env bash
# Renders the application icon (the drawing the window's own icon is made
# from) to the PNG sizes of the desktop's icon theme. Not part of the build:
# run it after changing the drawing and commit the pictures.
#
#   packaging/icons/render-icons.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v rsvg-convert >/dev/null || {
  echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
  exit 1
}
drawing=window/resources/icons/quillar.svg
for size in 16 22 24 32 48 64 128 256; do
  out=packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$out"
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "$out/ru.quillar.Quillar.png"
done
# The Windows program's icon (its resource file window/resources/windows/quillar.rc)
# holds the theme sizes from 16 to 256.
packaging/icons/make-ico.py window/resources/windows/quillar.ico \
  $(for size in 16 24 32 48 64 128 256; do echo "packaging/icons/hicolor/${size}x${size}/apps/ru.quillar.Quillar.png"; done)
# The window's icon, at the size the window program carries.
rsvg-convert -w 64 -h 64 "$drawing" -o window/resources/pictures/quillar.png
# The window carries it compiled in: cmake --build <build-dir> --target
# embed-pictures writes window/resources/picture_pixels.inc again.
echo "now run: cmake --build build --target embed-pictures"
