#!/usr/bin/env python3
"""Writes the seed inputs of the sfnt fuzz targets: DejaVu Sans and Noto Sans
cut down by fontTools' subsetter to a few glyphs (so the seeds stay small),
and a two-face collection of them.

    scripts/generate/sfnt_fuzz_seeds.py   (run from the repository root)
"""
import io, os
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

sources = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"]
fonts = []
for path in sources:
    font = TTFont(path)
    options = subset.Options()
    options.layout_features = []
    sub = subset.Subsetter(options)
    sub.populate(text="Ab")
    sub.subset(font)
    fonts.append(font)

os.makedirs("fuzz/corpus/sfnt_font", exist_ok=True)
os.makedirs("fuzz/corpus/sfnt_names", exist_ok=True)
for i, font in enumerate(fonts):
    font.save("fuzz/corpus/sfnt_font/seed%d.ttf" % i)
    font.save("fuzz/corpus/sfnt_names/seed%d.ttf" % i)
ttc = TTCollection()
ttc.fonts = fonts
ttc.save("fuzz/corpus/sfnt_names/seed.ttc")
