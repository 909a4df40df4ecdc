#!/usr/bin/env python3
"""Writes the seed inputs of the model_guides fuzz target: a guide line, a
marker, an expression and a point property in the binary block form, and a
guide line and a pin in the legacy stream. The first byte of each seed picks
the kind (index into 51, 53, 84, 210, 211, 27) and, with bit 0x80, the legacy
stream.

    scripts/generate/model_guides_fuzz_seeds.py   (run from the repository root)
"""
import os
import struct


def block_int(v):
    """A block-form integer (tags, counts, flags)."""
    m = abs(v)
    if m <= 120:
        return bytes([(v + 120) & 0xFF])
    if m <= 1911:
        d = m - 120
        return bytes([(d >> 8) + (248 if v > 0 else 241), d & 0xFF])
    return b"\xff" + struct.pack(">I", v & 0xFFFFFFFF)


def block_real(x):
    """A block-form real: whole numbers below 1024."""
    sign = 0x80 if x < 0 else 0
    n = abs(int(x))
    if n < 64:
        return bytes([sign + n])
    return bytes([sign + 0x40 + (n >> 8), n & 0xFF])


def block_bytes(b):
    return struct.pack(">I", len(b)) + b


def legacy_int(v):
    """A legacy-stream integer (tags and values)."""
    m = abs(v)
    sign = 0x80 if v < 0 else 0
    if m < 0x40:
        return bytes([sign | m])
    size = (m.bit_length() + 7) // 8
    return bytes([sign | ((size + 3) << 4)]) + m.to_bytes(size, "little")


def legacy_string(s):
    data = s.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


guide = (block_int(-7) + block_bytes(b"xh") + block_int(-13) + block_int(2 | (258 << 4))
         + block_int(-26) + block_int(0x2080) + block_int(-27) + block_real(0) + block_real(500)
         + block_int(-302) + block_real(100) + block_int(-41) + block_bytes(b"cap-200")
         + block_int(-25) + block_real(12))
marker = block_int(-12) + block_real(40) + block_int(-31) + block_int(1) + block_int(-307) + block_int(1)
expression = block_int(-41) + block_bytes(b"\x00(\x00A\x00+\x00B\x00)\x00/\x002")
point_property = (block_int(-42) + block_bytes(b"\x00w\x00/\x002") + block_int(-39)
                  + block_bytes(b"\x00a\x00t") + block_int(-44) + block_int(1))
legacy_guide = (legacy_int(-4) + legacy_string("base") + legacy_int(-35) + legacy_int(258 << 4)
                + legacy_int(-32) + legacy_int(0x2080) + legacy_int(-30) + b"\x00" + b"\x00")
legacy_pin = (legacy_int(-4) + legacy_string("top") + legacy_int(-45) + b"\x03\x82"
              + legacy_int(-47) + b"\x01" + b"\x00")

seeds = {
    "guide": bytes([0]) + guide,
    "marker": bytes([1]) + marker,
    "expression": bytes([2]) + expression,
    "point_property": bytes([4]) + point_property,
    "legacy_guide": bytes([0x80]) + legacy_guide,
    "legacy_pin": bytes([0x85]) + legacy_pin,
}
os.makedirs("fuzz/corpus/model_guides", exist_ok=True)
for name, data in seeds.items():
    with open("fuzz/corpus/model_guides/%s.bin" % name, "wb") as f:
        f.write(data)
