#!/usr/bin/env python3
"""Writes the launch screen's and the tip dialogs' small pictures into content/UI/Textures.

Plain PNG (zlib + the format's own chunks), so it needs nothing beyond Python itself. The
pictures are simple on purpose: solid fills and gradients that a screenshot test can check.
"""
import os
import struct
import sys
import zlib


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def vertical(top, bottom, height):
    def pixel(_x, y):
        t = y / max(1, height - 1)
        return bytes(round(a + (b - a) * t) for a, b in zip(top, bottom)) + b"\xff"
    return pixel


def framed(fill, edge, width, height, border):
    def pixel(x, y):
        inside = border <= x < width - border and border <= y < height - border
        return bytes(fill if inside else edge) + b"\xff"
    return pixel


def solid(colour):
    return lambda _x, _y: bytes(colour) + b"\xff"


PICTURES = {
    # 2:1, like the 1440 by 720 design background.
    "launch_bg_en.png": (128, 64, vertical((30, 60, 120), (90, 150, 210), 64)),
    "launch_bg_tw.png": (128, 64, vertical((120, 40, 40), (220, 140, 90), 64)),
    "launch_bar_bg.png": (64, 16, framed((30, 30, 40), (200, 200, 210), 64, 16, 1)),
    "launch_bar_fill.png": (64, 16, solid((80, 200, 90))),
    "tip_panel.png": (64, 64, framed((235, 230, 215), (120, 90, 50), 64, 64, 2)),
    "tip_button.png": (64, 32, framed((240, 160, 40), (150, 90, 20), 64, 32, 2)),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "UI", "Textures")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, pixel) in PICTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
