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


# The counts below run over whole rows at once with bytes.translate and
# big-integer logic, at the speed of C: the tests poll captures many times a
# second, and a loop over a million pixels in Python costs a tenth of a
# second of a small machine's processor each time.

def _table(accept):
    """A translate table mapping a byte to 1 where accept(byte) holds, else 0."""
    return bytes(1 if accept(v) else 0 for v in range(256))


NONZERO = _table(lambda v: v != 0)


def _ones(seg, tables):
    """Bits (one byte per pixel) of the pixels of an RGB run whose three
    channels all map to 1 through their tables."""
    mask = -1
    for channel, table in enumerate(tables):
        mask &= int.from_bytes(seg[channel::3].translate(table), "big")
    return mask


def _count(mask):
    return bin(mask).count("1")


def count_in_box(w, h, px, x0, y0, bw, bh, tables):
    """Pixels of the box whose channels all pass their tables."""
    xa, xb = max(0, x0), min(w, x0 + bw)
    if xa >= xb:
        return 0
    n = 0
    for y in range(max(0, y0), min(h, y0 + bh)):
        row = y * w * 3
        n += _count(_ones(px[row + xa * 3:row + xb * 3], tables))
    return n


def differing_in_row(a, b, start, end):
    """Pixels that differ between two RGB runs a[start:end] and b[start:end]."""
    sa, sb = a[start:end], b[start:end]
    if sa == sb:
        return 0
    x = (int.from_bytes(sa, "big") ^ int.from_bytes(sb, "big")).to_bytes(len(sa), "big")
    mask = 0
    for channel in range(3):
        mask |= int.from_bytes(x[channel::3].translate(NONZERO), "big")
    return _count(mask)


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
        print(sum(differing_in_row(a, b, y * wa * 3, (y + 1) * wa * 3) for y in range(ha)))
    elif cmd in ("nonwhite", "black") and len(argv) == 7:
        w, h, px = read_ppm(argv[2])
        x0, y0, bw, bh = (int(v) for v in argv[3:7])
        if cmd == "black":
            print(count_in_box(w, h, px, x0, y0, bw, bh, [_table(lambda v: v == 0)] * 3))
        else:
            white = count_in_box(w, h, px, x0, y0, bw, bh, [_table(lambda v: v == 255)] * 3)
            inside = max(0, min(w, x0 + bw) - max(0, x0)) * max(0, min(h, y0 + bh) - max(0, y0))
            print(inside - white)
    elif cmd == "zeros" and len(argv) == 3:
        w, h, px = read_ppm(argv[2])
        print(100 * px.count(0) // max(1, len(px)))
    elif cmd == "count" and len(argv) == 11:
        w, h, px = read_ppm(argv[2])
        x0, y0, bw, bh, r, g, b, tol = (int(v) for v in argv[3:11])
        tables = [_table(lambda v, c=c: abs(v - c) <= tol) for c in (r, g, b)]
        print(count_in_box(w, h, px, x0, y0, bw, bh, tables))
    elif cmd in ("diffin", "diffout") and len(argv) == 8:
        wa, ha, a = read_ppm(argv[2])
        wb, hb, b = read_ppm(argv[3])
        if (wa, ha) != (wb, hb):
            raise SystemExit("pictures differ in size")
        x0, y0, bw, bh = (int(v) for v in argv[4:8])
        want_inside = cmd == "diffin"
        xa, xb = min(wa, max(0, x0)), min(wa, max(0, x0 + bw))
        n = 0
        for y in range(ha):
            row = y * wa * 3
            inside_row = y0 <= y < y0 + bh
            box = differing_in_row(a, b, row + xa * 3, row + xb * 3) if inside_row else 0
            if want_inside:
                n += box
            else:
                n += differing_in_row(a, b, row, row + wa * 3) - box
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
