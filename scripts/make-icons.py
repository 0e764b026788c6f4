#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program icon's theme images into res/icons/ from their sources.

    scripts/make-icons.py

16, 24 and 32 pixels are the pixel art itself (res/bitmaps/quorvine16.xpm and
quorvine32.xpm, the icon the program shows, and res/icons/quorvine24.xpm),
one image pixel per screen pixel. 48 to 256 pixels are res/icons/quorvine.svg
rendered at their size by rsvg-convert (Debian's librsvg2-bin). The same
sources give the same files, which are committed; run this after changing one.
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICONS = os.path.join(ROOT, "res", "icons")
sys.path.insert(0, os.path.join(ROOT, "res"))
from preview import read_xpm, write_png  # noqa: E402

PIXEL_ART = {
    16: os.path.join(ROOT, "res", "bitmaps", "quorvine16.xpm"),
    24: os.path.join(ICONS, "quorvine24.xpm"),
    32: os.path.join(ROOT, "res", "bitmaps", "quorvine32.xpm"),
}
DRAWN = (48, 64, 128, 256)


def with_alpha(rows):
    return [[(0, 0, 0, 0) if px is None else px + (255,) for px in row] for row in rows]


def main():
    for size, source in PIXEL_ART.items():
        width, height, rows = read_xpm(source, transparent=None)
        if (width, height) != (size, size):
            sys.exit(f"{source}: {width} x {height}, expected {size} x {size}")
        write_png(os.path.join(ICONS, f"quorvine-{size}.png"), with_alpha(rows))
    for size in DRAWN:
        try:
            subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                            "--output", os.path.join(ICONS, f"quorvine-{size}.png"),
                            os.path.join(ICONS, "quorvine.svg")], check=True)
        except FileNotFoundError:
            sys.exit("rsvg-convert is missing: install Debian's librsvg2-bin")


if __name__ == "__main__":
    main()
