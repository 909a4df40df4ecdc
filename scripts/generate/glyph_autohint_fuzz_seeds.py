#!/usr/bin/env python3
"""Writes the seed inputs of the glyph_autohint fuzz target: an outline in
the target's byte form (contour count; per contour an open byte, a node
count and nodes of kind byte, x and y as big-endian 16-bit values each with
a divisor byte; then hint count and hints, command count and commands).
Seeds: two overlapping squares with two vertical hints, and a ring of
cubic arcs.

    scripts/generate/glyph_autohint_fuzz_seeds.py   (run from the repository root)
"""
import os
import struct

OUT = os.path.join("fuzz", "corpus", "glyph_autohint")


def coordinate(v):
    return struct.pack(">h", v) + bytes([0])  # divisor byte 0: whole units


def contour(nodes):
    out = bytes([1, len(nodes)])  # closed
    for kind, x, y in nodes:
        out += bytes([kind]) + coordinate(x) + coordinate(y)
    return out


def square(x0, y0, x1, y1):
    return contour([(0, x0, y0), (1, x1, y0), (1, x1, y1), (1, x0, y1)])


def main():
    os.makedirs(OUT, exist_ok=True)
    squares = bytes([2]) + square(0, 0, 100, 100) + square(50, 200, 150, 300)
    squares += bytes([2]) + coordinate(0) + coordinate(100) + bytes([1])
    squares += coordinate(50) + coordinate(100) + bytes([1])
    squares += bytes([0])
    ring = bytes([1]) + contour([
        (0, 500, 250), (3, 500, 390), (3, 390, 510), (1, 250, 510),
        (3, 110, 510), (3, 0, 390), (1, 0, 250), (3, 0, 110),
        (3, 110, -10), (1, 250, -10), (3, 390, -10), (3, 500, 110),
    ]) + bytes([0, 0])
    for name, data in (("squares.bin", squares), ("ring.bin", ring)):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
