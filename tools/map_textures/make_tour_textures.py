#!/usr/bin/env python3
"""Writes the pictures of the sample tour's map into content/Map/Tour/Textures.

Plain PNG (zlib + the format's own chunks), so it needs nothing beyond Python itself. The
pictures are simple on purpose: flat colours that a screenshot test can tell apart (grass,
cloud, character, marker).
"""
import json
import os
import struct
import sys
import zlib

CELL_PX = 8  # one map cell of 0.25 world units at 32 pixels per unit


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, height - 1 - y))  # pixel(x, y) counts y from the bottom

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def ground(cells):
    def pixel(x, y):
        cx, cy = x // CELL_PX, y // CELL_PX
        if x % CELL_PX == 0 or y % CELL_PX == 0:
            return (52, 104, 44, 255)  # the cell lines
        return (78, 150, 62, 255) if (cx + cy) % 2 == 0 else (96, 168, 74, 255)
    side = cells * CELL_PX
    return png(side, side, pixel)


def cloud(cells):
    side = cells * CELL_PX
    centre = (side - 1) / 2.0

    def pixel(x, y):
        # A soft square: opaque in the middle, a little shade towards the rim.
        d = max(abs(x - centre), abs(y - centre)) / (side / 2.0)
        shade = int(246 - 30 * d)
        return (shade, shade, min(255, shade + 8), 255)
    return png(side, side, pixel)


def character():
    def pixel(x, y):
        if y >= 17:
            return (240, 200, 160, 255) if 4 <= x <= 11 else (0, 0, 0, 0)  # head
        if y >= 6:
            return (200, 40, 40, 255) if 2 <= x <= 13 else (0, 0, 0, 0)  # red coat
        return (40, 40, 120, 255) if (3 <= x <= 6 or 9 <= x <= 12) else (0, 0, 0, 0)  # legs
    return png(16, 24, pixel)


def marker():
    def pixel(x, y):
        inside = abs(x - 7.5) / 8.0 + abs(y - 3.5) / 4.0 <= 1.0
        return (255, 220, 0, 255) if inside else (0, 0, 0, 0)
    return png(16, 8, pixel)


def rock():
    def pixel(x, y):
        inside = abs(x - 15.5) / 16.0 + abs(y - 7.5) / 8.0 <= 1.0
        shade = 120 + (y * 3)
        return (shade, shade - 6, shade - 14, 255) if inside else (0, 0, 0, 0)
    return png(32, 16, pixel)


def write(folder, name, data, pivot, ppu=32):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    meta = {"sprite": {"pivot": pivot, "pixelsPerUnit": ppu}}
    with open(os.path.join(folder, name + ".meta.json"), "w") as f:
        f.write(json.dumps(meta, indent=1) + "\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "content", "Map", "Tour", "Textures")
    os.makedirs(folder, exist_ok=True)
    write(folder, "ground.png", ground(20), [0, 0])
    for cells in (8, 4, 2):
        write(folder, "cloud%d.png" % cells, cloud(cells), [0, 0])
    write(folder, "character.png", character(), [0.5, 0])
    write(folder, "marker.png", marker(), [0.5, 0.5])
    write(folder, "rock.png", rock(), [0.5, 0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
