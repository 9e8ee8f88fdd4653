"""Writes a tile file of an earlier tile program, for the journeys that open
one: a TTTT square in file units (0..256 to the world's 0..1) whose art is
256 x 256 palette indices, white (index 0) with, optionally, a block of
another index over the tile, and optionally inner points on its first edge
(its partner follows them by the derivation).

usage: old_tile_file.py OUT [--block INDEX] [--edge0 H,V ...]
"""
import argparse
import struct


def i16(v):
    return struct.pack("<h", v)


def old_tile(block_index, edge0_points):
    b = i16(12) + b"Vellicor File\0" + i16(4010) + i16(4)
    edges = [(0, 2, [(64, 64)] + edge0_points), (0, 3, [(192, 64)]), (0, 0, [(192, 192)]),
             (0, 1, [(64, 192)])]
    for kind, partner, points in edges:
        b += i16(kind) + i16(partner) + i16(len(points))
        for h, v in points:
            b += i16(h) + i16(v)
    b += i16(0) + i16(0) + i16(-1) + b"Old tile\0" + i16(2) + bytes(256)
    b += i16(0) + i16(0) * 3 + i16(1)
    art = bytearray(256 * 256)
    for r in range(64, 192):
        art[r * 256 + 64:r * 256 + 192] = bytes([block_index]) * 128
    return b + struct.pack("<i", len(art)) + bytes(art)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--block", type=int, default=0)
    parser.add_argument("--edge0", nargs="*", default=[])
    args = parser.parse_args()
    points = [tuple(int(c) for c in p.split(",")) for p in args.edge0]
    with open(args.out, "wb") as f:
        f.write(old_tile(args.block, points))


main()
