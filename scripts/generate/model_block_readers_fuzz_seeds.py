#!/usr/bin/env python3
"""Writes the seed inputs of the model_block_readers fuzz target. The first
byte picks the reader: 0 binary blocks, 1 older binary stream, 2 JSON
document reader, 3 JSON token reader. The seeds hold what went wrong before:
repeated keys, an image whose PNG header declares 20000 x 20000 pixels, and
an array of plain values where blocks are expected.

    scripts/generate/model_block_readers_fuzz_seeds.py   (run from the repository root)
"""
import os
import struct
import zlib


def chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height):
    """A 2 x 2 red RGB image whose header may declare another size."""
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def main():
    out = "fuzz/corpus/model_block_readers"
    os.makedirs(out, exist_ok=True)
    small, huge = png(2, 2).hex(), png(20000, 20000).hex()
    seeds = {
        "json_repeated_keys.bin": b"\x02" + (
            '{"glyph":{"name":"a"},"glyph":{"name":"b"},"glyphs":[{"name":"c"}],'
            '"glyphs":[{"name":"d"}],"image":{"PNG":"%s"}}' % small).encode(),
        "json_huge_image.bin": b"\x02" + ('{"image":{"PNG":"%s"},"name":"after"}' % huge).encode(),
        "tokens_plain_values.bin": b"\x03" + ('{"glyphs":[%s]}' % ",".join(["1"] * 300)).encode(),
        "tokens_huge_image.bin": b"\x03" + ('{"image":{"PNG":"%s"},"name":"after"}' % huge).encode(),
        "legacy_image.bin": b"\x01" + struct.pack(">i", 1) + png(2, 2),
        "legacy_huge_image.bin": b"\x01" + struct.pack(">i", 1) + png(20000, 20000),
        "binary_empty.bin": b"\x00",
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
