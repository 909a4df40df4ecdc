#!/usr/bin/python3
"""Draws the small pictures of the painted controls into ui/controls/images/
and the docking toolkit's copy badge, progress icon and stop cross into
ui/docking/images/.

Run from the repository root: /usr/bin/python3 scripts/generate/control_images.py
Pure Python (zlib only), 4 x 4 supersampled, RGBA PNG.
"""
import math
import struct
import zlib

OUT = "ui/controls/images/"
SAMPLES = 4


def write_png(path, width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for px in pixels[y * width:(y + 1) * width] for c in px)
                   for y in range(height))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) or None for a point in picture units."""
    pixels = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [round(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            pixels.append((rgb[0], rgb[1], rgb[2], round(alpha * 255)))
    return pixels


def menu_arrow(x, y):
    # A downward triangle in a 16 x 16 picture.
    if 5.0 <= y <= 11.0:
        half = (11.0 - y) * 0.75
        if abs(x - 8.0) <= half:
            return (80, 80, 80, 255)
    return None


def close_button(fill):
    def shade(x, y):
        cx, cy, r = 6.0, 6.0, 6.0
        if math.hypot(x - cx, y - cy) > r:
            return None
        # A cross of two 1.3-unit strokes across the middle.
        d1 = abs((x - cx) - (y - cy)) / math.sqrt(2)
        d2 = abs((x - cx) + (y - cy)) / math.sqrt(2)
        inside = abs(x - cx) <= 2.6 and abs(y - cy) <= 2.6
        if inside and min(d1, d2) <= 0.65:
            return (255, 255, 255, 255)
        return fill
    return shade


def copy_badge(x, y):
    # A green disc with a white plus: the drag would copy.
    cx, cy, r = 8.0, 8.0, 7.0
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    if (abs(x - cx) <= 1.0 and abs(y - cy) <= 4.0) or (abs(y - cy) <= 1.0 and abs(x - cx) <= 4.0):
        return (255, 255, 255, 255)
    return (46, 160, 67, 255)


def factory(x, y):
    # A white factory outline: a saw-tooth roof over a block and a chimney.
    white = (255, 255, 255, 255)
    if 22.0 <= x <= 26.0 and 4.0 <= y <= 14.0:
        return white
    if 4.0 <= x <= 28.0 and 18.0 <= y <= 28.0:
        return white
    if 4.0 <= x <= 22.0 and 10.0 <= y < 18.0:
        tooth = (x - 4.0) % 6.0
        if y >= 18.0 - (8.0 * (1.0 - tooth / 6.0)):
            return white
    return None


def stop_cross(x, y):
    # A white diagonal cross in a 16 x 16 picture.
    d1 = abs(x - y) / math.sqrt(2)
    d2 = abs(x + y - 16.0) / math.sqrt(2)
    if 2.0 <= x <= 14.0 and 2.0 <= y <= 14.0 and min(d1, d2) <= 1.2:
        return (255, 255, 255, 255)
    return None


write_png(OUT + "zoom_menu.png", 16, 16, render(16, 16, menu_arrow))
write_png(OUT + "tag_close.png", 12, 12, render(12, 12, close_button((160, 160, 160, 255))))
write_png(OUT + "tag_close_hover.png", 12, 12, render(12, 12, close_button((110, 110, 110, 255))))
write_png(OUT + "tag_close_pressed.png", 12, 12, render(12, 12, close_button((70, 70, 70, 255))))
write_png("ui/docking/images/copy_drag.png", 16, 16, render(16, 16, copy_badge))
write_png("ui/docking/images/factory.png", 32, 32, render(32, 32, factory))
write_png("ui/docking/images/close-frame.png", 16, 16, render(16, 16, stop_cross))
