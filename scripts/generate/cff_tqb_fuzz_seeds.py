#!/usr/bin/python3
"""Writes the seed corpora of fuzz/cff_charstring.cpp (a CFF INDEX of
subroutines followed by one program) and fuzz/tqb_records.cpp (first byte:
the decoder, then a `.tqb` record body; or framed records).
Run from the repository root: scripts/generate/cff_tqb_fuzz_seeds.py"""
import os
import struct


def num(v):
    """A number in the Type 1 charstring integer form (also `.tqb` bodies)."""
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        m = v - 108
        return bytes([247 + (m >> 8), m & 255])
    if -1131 <= v <= -108:
        m = -v - 108
        return bytes([251 + (m >> 8), m & 255])
    return b"\xff" + struct.pack(">i", v)


def nums(*values):
    return b"".join(num(v) for v in values)


def text(t):
    return num(len(t)) + t


def index(items):
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    return bytes([0, len(items), 1]) + bytes(offsets) + b"".join(items)


def cff_seeds():
    sub0 = nums(10, 10) + bytes([5, 11])              # 10 10 rlineto return
    sub1 = nums(5, 5, 5, 5, 5, 5) + bytes([8, 11])    # rrcurveto return
    glyph = (nums(20, 10, 50, 10) + bytes([18])       # hstemhm
             + nums(0, 10) + bytes([19, 0xC0])         # hintmask
             + nums(0, 0) + bytes([21])                # rmoveto
             + nums(-107) + bytes([10])                # callsubr 0
             + nums(-106) + bytes([29])                # callgsubr 1
             + nums(1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 50) + bytes([12, 35])  # flex
             + nums(1, 2, 3, 4, 5) + bytes([30])       # vhcurveto
             + nums(0, 0, 65, 194) + bytes([14]))      # seac endchar
    dict_ = (b"\0\0" + bytes([28, 0xFF, 0x38, 29, 0, 0, 156, 64])
             + bytes([30, 0xA0, 0x39, 0x62, 0x5F, 12, 9]) + nums(0, 108) + bytes([6]))
    return {"glyph.bin": index([sub0, sub1]) + glyph, "dict.bin": dict_}


def tqb_seeds():
    outline = (nums(1, 40, 5) + b"\x00" + nums(0, 0) + b"\x01" + nums(100, 0)
               + b"\x03" + nums(-100, 100, 50, 0, 0, 50) + b"\x90" + nums(200, 0) + b"\x04" + nums(10, 10))
    hints = nums(1, 10, 20, 1, 30, 40, 2) + b"\x01" + num(0) + b"\xff" + num(-3)
    truetype = (b"\x29" + nums(500, 10, 0, 0, 1, 0, 0, 100, 100) + b"\x2a" + nums(1, 1, 2, 0, 0) + b"\x01"
                + nums(100, -50) + b"\x00" + b"\x2b" + nums(2) + b"\xb0\x01" + b"\x2c" + nums(2) + b"\x05\x07"
                + b"\x28")
    glyph = (bytes([1, 9, 7, 1]) + b"\x01" + text(b"Aacute") + b"\x08" + outline + b"\x02" + nums(500, 0)
             + b"\x03" + hints + b"\x04" + nums(1, 100, 1000, 0) + b"\x05" + nums(1, 3, 10, 20)
             + struct.pack("<dd", 1.0, 1.0) + b"\x06" + nums(1, 4, -40) + b"\x09" + truetype
             + b"\x0a" + nums(3) + b"\x01\x02\x03" + b"\x0f")
    rows = bytes([0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0])
    packed = bytes([len(rows) - 1]) + rows
    image = nums(0, 0, 17, 3, 17, 3) + num(len(packed)) + packed
    anchors = nums(2, 1) + text(b"top") + nums(250, -1, 700, -1) + nums(1, 300, -1) + nums(2, 1, 4)
    metrics = (b"".join(bytes([k]) + num(v) for k, v in [(51, 2), (57, 0x10008), (58, 2048), (86, 0), (87, 0),
                                                          (62, 700), (64, 0x102), (77, 750), (80, 0x21)])
               + b"\x4c" + bytes([2, 11, 6, 4, 2, 2, 2, 2, 2, 4]) + b"\x53" + num(2) + b"\x0a\x0c" + b"\x32")
    zones = nums(1, 700, 20) + text(b"cap") + nums(1, 0, -20) + text(b"base")
    stems = nums(1, 80) + bytes([2]) + b"h1" + nums(60, 0)
    options = b"".join(bytes([k]) + num(v) for k, v in [(1, 900), (12, 12345), (20, 0x3f00), (48, 0x1021)]) + b"\x64"
    framed = (struct.pack("<HH", 0x0008, len(glyph)) + glyph
              + struct.pack("<HH", 0x0007, 4) + nums(1, 4, -2, 0))
    return {
        "glyph.bin": b"\x08" + glyph,
        "outline.bin": b"\x00" + outline,
        "hints.bin": b"\x05" + nums(1, 10, 20, 10, 20, 1, 30, 40, 30, 40, 2) + b"\x02" + num(0) + b"\xff" + num(-3),
        "image.bin": b"\x0b" + image,
        "anchors.bin": b"\x0c" + anchors,
        "metrics.bin": b"\x10" + metrics,
        "zones.bin": b"\x12" + zones,
        "stems.bin": b"\x16" + stems,
        "options.bin": b"\x1b" + options,
        "framed.bin": framed,
        "framed_ids.bin": (struct.pack("<HH", 2001, len(glyph)) + glyph
                           + struct.pack("<HH", 1264, len(metrics)) + metrics
                           + struct.pack("<HH", 2018, len(anchors)) + anchors),
    }


for folder, seeds in (("fuzz/corpus/cff_charstring", cff_seeds()), ("fuzz/corpus/tqb_records", tqb_seeds())):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
