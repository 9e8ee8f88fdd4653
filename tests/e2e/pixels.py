#!/usr/bin/env python3
"""Small reader for binary PPM (P6) screen captures, for the end-to-end tests.

  pixels.py pixel FILE X Y             prints "R G B" of the pixel (rows from the top)
  pixels.py diff FILE_A FILE_B         prints how many pixels differ
  pixels.py nonwhite FILE X Y W H      prints how many pixels of the box are not white
  pixels.py black FILE X Y W H         prints how many pixels of the box are black
  pixels.py diffout FILE_A FILE_B X Y W H
                                       prints how many pixels outside the box differ
  pixels.py count FILE X Y W H R G B TOL
                                       prints how many pixels of the box are within TOL
                                       of (R, G, B) on every channel
  pixels.py diffin FILE_A FILE_B X Y W H
                                       prints how many pixels inside the box differ
  pixels.py reach FILE X Y DX DY       prints how many steps of (DX, DY) from (X, Y)
                                       reach the first pixel that is not white (-1: none)
  pixels.py zeros FILE                 prints the percentage of colour bytes that are 0
                                       (a window not drawn yet is all black)
"""
import sys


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


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    cmd = argv[1]
    if cmd == "pixel" and len(argv) == 5:
        w, h, px = read_ppm(argv[2])
        x, y = int(argv[3]), int(argv[4])
        if not (0 <= x < w and 0 <= y < h):
            raise SystemExit("outside the picture")
        i = (y * w + x) * 3
        print(px[i], px[i + 1], px[i + 2])
    elif cmd == "diff" and len(argv) == 4:
        wa, ha, a = read_ppm(argv[2])
        wb, hb, b = read_ppm(argv[3])
        if (wa, ha) != (wb, hb):
            raise SystemExit("pictures differ in size")
        print(sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]))
    elif cmd in ("nonwhite", "black") and len(argv) == 7:
        w, h, px = read_ppm(argv[2])
        x0, y0, bw, bh = (int(v) for v in argv[3:7])
        white, black = b"\xff\xff\xff", b"\x00\x00\x00"
        n = 0
        for y in range(max(0, y0), min(h, y0 + bh)):
            row = y * w * 3
            for x in range(max(0, x0), min(w, x0 + bw)):
                i = row + x * 3
                p = px[i:i + 3]
                if (p != white) if cmd == "nonwhite" else (p == black):
                    n += 1
        print(n)
    elif cmd == "zeros" and len(argv) == 3:
        w, h, px = read_ppm(argv[2])
        print(100 * px.count(0) // max(1, len(px)))
    elif cmd == "count" and len(argv) == 11:
        w, h, px = read_ppm(argv[2])
        x0, y0, bw, bh, r, g, b, tol = (int(v) for v in argv[3:11])
        n = 0
        for y in range(max(0, y0), min(h, y0 + bh)):
            row = y * w * 3
            for x in range(max(0, x0), min(w, x0 + bw)):
                i = row + x * 3
                if abs(px[i] - r) <= tol and abs(px[i + 1] - g) <= tol and abs(px[i + 2] - b) <= tol:
                    n += 1
        print(n)
    elif cmd in ("diffin", "diffout") and len(argv) == 8:
        wa, ha, a = read_ppm(argv[2])
        wb, hb, b = read_ppm(argv[3])
        if (wa, ha) != (wb, hb):
            raise SystemExit("pictures differ in size")
        x0, y0, bw, bh = (int(v) for v in argv[4:8])
        want_inside = cmd == "diffin"
        n = 0
        for y in range(ha):
            row = y * wa * 3
            if a[row:row + wa * 3] == b[row:row + wa * 3]:
                continue  # the common case, at once
            inside_row = y0 <= y < y0 + bh
            for x in range(wa):
                if (inside_row and x0 <= x < x0 + bw) != want_inside:
                    continue
                i = row + x * 3
                if a[i:i + 3] != b[i:i + 3]:
                    n += 1
        print(n)
    elif cmd == "reach" and len(argv) == 7:
        w, h, px = read_ppm(argv[2])
        x, y, dx, dy = (int(v) for v in argv[3:7])
        steps = 0
        while 0 <= x < w and 0 <= y < h:
            i = (y * w + x) * 3
            if px[i:i + 3] != b"\xff\xff\xff":
                print(steps)
                return
            x, y, steps = x + dx, y + dy, steps + 1
        print(-1)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
