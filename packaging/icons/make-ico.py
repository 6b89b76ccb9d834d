#!/usr/bin/env python3
"""Joins PNG renderings of one icon into a Windows icon file (.ico).

    make-ico.py OUTPUT.ico PICTURE.png...

Each picture becomes one image of the icon, stored as PNG (as Windows takes
it since Vista), in the order given; a picture must be square and at most
256 pixels wide.
"""
import struct
import sys


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"{name}: not a PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 1 <= width <= 256:
        sys.exit(f"{name}: {width}x{height}, not square or above 256 pixels")
    return width


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pictures = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        pictures.append((png_size(data, name), data))
    # ICONDIR, then one ICONDIRENTRY per image, then the images; a width of
    # 256 is written as 0.
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    directory = b""
    for size, data in pictures:
        side = 0 if size == 256 else size
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(header + directory + b"".join(data for _, data in pictures))


main()
