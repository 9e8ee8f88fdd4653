#!/usr/bin/env python3
"""Reader of binary PPM (P6) screen captures, for the end-to-end tests' own
Python checks (from pixels import read_ppm).  The captures and the common
pixel counts are e2e_pixels, a program built beside the designer."""


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6":
        raise SystemExit("%s: not a binary PPM" % path)
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    if maxval != 255:
        raise SystemExit("%s: only 8-bit PPM is read" % path)
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise SystemExit("%s: truncated" % path)
    return width, height, pixels
