#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders the program's XPM pixel art enlarged, for looking at while drawing.

    res/preview.py [OUTPUT_DIR [ZOOM]]   (default /tmp/quorvine-preview, 8)

Writes one PNG per XPM at ZOOM x with a pixel grid (column 9 and row 8 of the list
bitmaps drawn in a stronger grid colour), a mock browser tree at 4x built from
the list bitmaps as the browser stacks them, and the toolbar strip at 4x.
Needs only the Python standard library. The PNGs are for the eye only: do not
commit them.
"""

import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BITMAPS = os.path.join(HERE, "bitmaps")


def read_xpm(path, transparent=(255, 0, 255)):
    """Returns (width, height, rows of colour tuples); "None" pixels get transparent."""
    with open(path, encoding="ascii") as f:
        text = re.sub(r"/\*.*?\*/", "", f.read(), flags=re.S)
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, ncolors, cpp = (int(v) for v in strings[0].split()[:4])
    colors = {}
    for line in strings[1:1 + ncolors]:
        key, rest = line[:cpp], line[cpp:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            colors[key] = transparent
        else:
            colors[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = []
    for line in strings[1 + ncolors:1 + ncolors + height]:
        if len(line) != width * cpp:
            raise ValueError(f"{path}: row of {len(line)} characters, expected {width * cpp}")
        rows.append([colors[line[i:i + cpp]] for i in range(0, len(line), cpp)])
    if len(rows) != height:
        raise ValueError(f"{path}: {len(rows)} rows, expected {height}")
    return width, height, rows


def write_png(path, pixels):
    # Three channels per pixel write RGB, four write RGBA.
    height, width = len(pixels), len(pixels[0])
    colour_type = 6 if len(pixels[0][0]) == 4 else 2
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def enlarge(rows, zoom, grid=True, mark=None):
    """Each pixel becomes zoom x zoom; grid lines between pixels, stronger at mark."""
    out = []
    for y, row in enumerate(rows):
        for dy in range(zoom):
            line = []
            for x, px in enumerate(row):
                for dx in range(zoom):
                    edge = grid and (dx == 0 or dy == 0)
                    if edge and mark and ((dx == 0 and x == mark[0]) or (dy == 0 and y == mark[1])):
                        line.append((255, 0, 255))
                    elif edge:
                        line.append((96, 160, 255))
                    else:
                        line.append(px)
            out.append(line)
    return out


LIST = {
    "IDB_MESSAGE": "message", "IDB_MINUS": "minus", "IDB_TEE": "tee", "IDB_PERSON": "person",
    "IDB_BLANK": "blank", "IDB_CORNER": "corner", "IDB_FOLDER_OPEN": "folder_open",
    "IDB_FOLDER_CLOSED": "folder_closed", "IDB_ARROW_LEFT": "arrow_left",
    "IDB_ARROW_RIGHT": "arrow_right", "IDB_MARKED": "marked", "IDB_PLUS_ROOT": "plus_root",
    "IDB_PLUS": "plus", "IDB_MINUS_ROOT": "minus_root", "IDB_VLINE": "vline",
}

# Rows as the browser builds them: a correspondent opened into both groups,
# one group opened with three messages (one marked), then two more people.
TREE = [
    ["IDB_MINUS_ROOT", "IDB_FOLDER_OPEN", "IDB_PERSON"],
    ["IDB_BLANK", "IDB_MINUS", "IDB_FOLDER_OPEN", "IDB_ARROW_RIGHT"],
    ["IDB_BLANK", "IDB_VLINE", "IDB_TEE", "IDB_MESSAGE"],
    ["IDB_BLANK", "IDB_VLINE", "IDB_TEE", "IDB_MARKED"],
    ["IDB_BLANK", "IDB_VLINE", "IDB_CORNER", "IDB_MESSAGE"],
    ["IDB_BLANK", "IDB_PLUS", "IDB_FOLDER_CLOSED", "IDB_ARROW_LEFT"],
    ["IDB_PLUS_ROOT", "IDB_FOLDER_CLOSED", "IDB_PERSON"],
    ["IDB_MINUS_ROOT", "IDB_FOLDER_OPEN", "IDB_PERSON"],
    ["IDB_BLANK", "IDB_MINUS", "IDB_FOLDER_OPEN", "IDB_ARROW_LEFT"],
    ["IDB_BLANK", "IDB_BLANK", "IDB_CORNER", "IDB_MESSAGE"],
]


def mock_tree(images):
    width = 18 * max(len(r) for r in TREE) + 40
    canvas = []
    for row in TREE:
        lines = [[(255, 255, 255)] * width for _ in range(16)]
        for col, name in enumerate(row):
            for y, pixels in enumerate(images[name]):
                lines[y][col * 18:col * 18 + 18] = pixels
        canvas.extend(lines)
    return canvas


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/quorvine-preview"
    zoom = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    os.makedirs(out, exist_ok=True)
    images = {}
    for name in sorted(os.listdir(BITMAPS)):
        if not name.endswith(".xpm"):
            continue
        w, h, rows = read_xpm(os.path.join(BITMAPS, name))
        stem = name[:-4]
        listed = stem in LIST.values()
        if listed:
            if (w, h) != (18, 16):
                raise ValueError(f"{name}: {w}x{h}, a list bitmap must be 18x16")
            images.update({k: rows for k, v in LIST.items() if v == stem})
        write_png(os.path.join(out, stem + ".png"),
                  enlarge(rows, zoom // 2 if w > 64 else zoom, mark=(9, 8) if listed else None))
        print(f"{name}: {w}x{h}")
    write_png(os.path.join(out, "tree.png"), enlarge(mock_tree(images), 4, grid=False))
    print(f"previews in {out}")


if __name__ == "__main__":
    main()
