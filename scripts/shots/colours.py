#!/usr/bin/env python3
"""Prints a screenshot's size and its colours counted in every fourth pixel of every fourth
row, and the window's frames per second from the run's report, in one line:

    python3 scripts/shots/colours.py SHOT.png [REPORT.json [NAME]]

Plain Python: reads the 8-bit RGB and RGBA PNGs the game writes, no imaging library."""
import json
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: only 8-bit RGB or RGBA"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, step, rows


def main():
    width, height, step, rows = read_png(sys.argv[1])
    colours = {bytes(rows[y][x * step:x * step + 3]) for y in range(0, height, 4) for x in range(0, width, 4)}
    line = f"{sys.argv[3] if len(sys.argv) > 3 else sys.argv[1]}: {width}x{height}, {len(colours)} colours"
    if len(sys.argv) > 2:
        window = json.load(open(sys.argv[2])).get("window", {})
        line += (f", {window.get('framesPerSecond', 0):.0f} fps, "
                 f"{window.get('drawCallsPerFrame', 0):.0f} draw calls a frame")
    print(line)


if __name__ == "__main__":
    main()
