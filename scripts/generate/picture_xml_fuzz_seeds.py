#!/usr/bin/env python3
"""Writes the seed inputs of the PNG picture and XML reader fuzz targets:
small PNG files in every colour type, bit depth and interlacing that the
decoder converts (written here with zlib, no image library), their Base64
data-URI and MIME-part forms, and a few XML documents with entities, CDATA,
comments and a foreign encoding.

    scripts/generate/picture_xml_fuzz_seeds.py   (run from the repository root)

The first byte of a PNG seed picks the input form: 0 bytes, 1 MIME part,
2 data URI.
"""
import base64, os, struct, zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def rows(width, height, bytes_per_pixel):
    return [bytes((x * 37 + y * 11 + k) & 0xFF for x in range(width) for k in range(bytes_per_pixel))
            for y in range(height)]


seeds = {
    "rgba8": png(3, 2, 8, 6, rows(3, 2, 4)),
    "rgb8": png(4, 3, 8, 2, rows(4, 3, 3)),
    "gray1": png(9, 2, 1, 0, [b"\xA5\x80", b"\x5A\x00"]),
    "grayalpha16": png(2, 2, 16, 4, rows(2, 2, 4)),
    "palette2_trns": png(5, 2, 2, 3, [b"\x1B\x00", b"\xE4\x40"],
                         extra=chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9])) +
                         chunk(b"tRNS", b"\x80\xFF")),
}
# Adam7 rows are passes of their own: build the seed from 1 x 1 passes.
seeds["interlaced"] = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 1)) +
                       chunk(b"IDAT", zlib.compress(b"\x00\x7F")) + chunk(b"IEND", b""))

os.makedirs("fuzz/corpus/png_picture", exist_ok=True)
for name, data in seeds.items():
    text = base64.b64encode(data)
    with open("fuzz/corpus/png_picture/%s.png" % name, "wb") as f:
        f.write(b"\x00" + data)
    with open("fuzz/corpus/png_picture/%s.uri" % name, "wb") as f:
        f.write(b"\x02data:image/png;base64," + text)
    with open("fuzz/corpus/png_picture/%s.mime" % name, "wb") as f:
        lines = [text[i:i + 72] for i in range(0, len(text), 72)]
        f.write(b"\x01Content-Type: image/png; name=seed\r\nContent-transfer-encoding: base64\r\n\r\n" +
                b"\r\n".join(lines) + b"\r\n")

documents = {
    "glif": b'<?xml version="1.0" encoding="UTF-8"?>\n<glyph name="a" format="2"><advance width="500"/>'
            b'<unicode hex="0061"/><outline><contour><point x="0" y="0" type="line"/></contour></outline>'
            b'<lib><dict><key>k</key><string>v &amp; w</string></dict></lib></glyph>\n',
    "entities": b'<!DOCTYPE r [<!ENTITY a "x&#233;y"><!ENTITY b "&a;&a;">]><r at="&b;">&b;<![CDATA[<c>]]>'
                b'<!-- note --><?pi data?></r>',
    "latin1": b'<?xml version="1.0" encoding="ISO-8859-1"?><svg xmlns="http://www.w3.org/2000/svg">'
              b'<text>\xe9\xfc</text></svg>',
    "utf16": '<?xml version="1.0" encoding="UTF-16"?><a b="\u00e9"/>'.encode("utf-16"),
}
os.makedirs("fuzz/corpus/xml_reader", exist_ok=True)
for name, data in documents.items():
    with open("fuzz/corpus/xml_reader/%s.xml" % name, "wb") as f:
        f.write(b"\x00" + data)
