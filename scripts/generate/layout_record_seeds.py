#!/usr/bin/python3
"""Writes the seed corpus of fuzz/layout_records.cpp: one small valid table
per reader (first byte: reader, next two: value format, then the table).
Run from the repository root: scripts/generate/layout_record_seeds.py"""
import os
import struct


def words(*values):
    return b"".join(struct.pack(">H", v & 0xFFFF) for v in values)


SEEDS = {
    "coverage1.bin": bytes([0, 0, 0]) + words(1, 3, 1, 4, 9),
    "coverage2.bin": bytes([0, 0, 0]) + words(2, 2, 1, 3, 0, 7, 9, 3),
    "classdef1.bin": bytes([1, 0, 0]) + words(1, 4, 3, 1, 0, 2),
    "classdef2.bin": bytes([1, 0, 0]) + words(2, 2, 1, 2, 3, 10, 12, 1),
    "value_device.bin": bytes([2, 0x00, 0x44]) + words(-40, 4, 9, 12, 1, 0x1B00),
    "anchor3.bin": bytes([3, 0, 0]) + words(3, 120, -30, 0, 10, 11, 11, 1, 0x4000),
    "size.bin": bytes([4, 0, 0]) + words(100, 3, 300, 80, 139),
    "cv.bin": bytes([5, 0, 0]) + words(0, 256, 0, 257, 2, 258, 2) + bytes([0, 0, 0x41, 0, 0, 0xE9]),
    "ss.bin": bytes([6, 0, 0]) + words(0, 260),
}

folder = "fuzz/corpus/layout_records"
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
