#!/usr/bin/env python3
"""Two galleries side by side (`emberfeast --headless --gallery DIR`, e.g. before and after a
change to how images are stored): OUT/index.html shows each scene's picture from both with how
far they differ, and the same figures go to stdout.

    scripts/compare-galleries.py BEFORE_DIR AFTER_DIR OUT_DIR
"""
import html
import os
import shutil
import struct
import sys
import zlib


def read_png(path):
    """RGBA rows of an 8-bit, non-interlaced RGB or RGBA PNG (what the gallery writes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at, idat, width, height, colour = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB or RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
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
        rows.append(bytes(line) if channels == 3 else bytes(line[j] for j in range(stride) if j % 4 != 3))
        previous = line
    return width, height, rows


def compare(a, b):
    """Mean and largest difference per channel value (RGB), and the share of pixels that differ."""
    wa, ha, ra = a
    wb, hb, rb = b
    if (wa, ha) != (wb, hb):
        return None
    total, worst, differing = 0, 0, 0
    for la, lb in zip(ra, rb):
        if la == lb:
            continue
        for i in range(0, len(la), 3):
            d = max(abs(la[i] - lb[i]), abs(la[i + 1] - lb[i + 1]), abs(la[i + 2] - lb[i + 2]))
            if d:
                differing += 1
                worst = max(worst, d)
            total += abs(la[i] - lb[i]) + abs(la[i + 1] - lb[i + 1]) + abs(la[i + 2] - lb[i + 2])
    return total / (wa * ha * 3), worst, differing / (wa * ha)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    before, after, out = sys.argv[1:]
    os.makedirs(os.path.join(out, "before"), exist_ok=True)
    os.makedirs(os.path.join(out, "after"), exist_ok=True)
    names = sorted(n for n in os.listdir(before) if n.endswith(".png") and os.path.exists(os.path.join(after, n)))
    rows = []
    print("%-45s %8s %5s %9s" % ("scene", "mean", "max", "differing"))
    for name in names:
        shutil.copy(os.path.join(before, name), os.path.join(out, "before", name))
        shutil.copy(os.path.join(after, name), os.path.join(out, "after", name))
        result = compare(read_png(os.path.join(before, name)), read_png(os.path.join(after, name)))
        if result is None:
            figures = "sizes differ"
        else:
            mean, worst, share = result
            figures = "mean %.3f/255, max %d/255, %.1f%% of pixels differ" % (mean, worst, 100 * share)
            print("%-45s %8.3f %5d %8.1f%%" % (name[:-4], mean, worst, 100 * share))
        rows.append("<h2>%s</h2><p>%s</p><div class=pair><figure><img src='before/%s'><figcaption>before"
                    "</figcaption></figure><figure><img src='after/%s'><figcaption>after</figcaption></figure>"
                    "</div>" % (html.escape(name[:-4]), figures, name, name))
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!doctype html><meta charset=utf-8><title>Gallery before and after</title><style>"
                "body{font-family:sans-serif;background:#222;color:#eee}.pair{display:flex;gap:8px}"
                "figure{margin:0;flex:1}img{width:100%;image-rendering:pixelated}</style>"
                "<h1>Gallery before and after</h1>" + "".join(rows))
    print("side by side: " + os.path.join(out, "index.html"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
