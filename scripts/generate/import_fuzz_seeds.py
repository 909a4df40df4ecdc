#!/usr/bin/env python3
"""Writes the seed inputs of the font-import fuzz targets: DejaVu Sans (glyf,
hinting, kern, layout) and Cantarell (CFF) cut down by fontTools' subsetter
to a few glyphs, a two-face collection of them, and the same fonts as WOFF,
WOFF2 and EOT (the EOT made by eot-utils' mkeot), the glyf font with axes,
vertical metrics and variation sequences, the same fonts for the writer's target, and whole GSUB and GPOS tables for the layout context walk.

    scripts/generate/import_fuzz_seeds.py   (run from the repository root)
"""
import os
import shutil, subprocess
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

sources = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf"]
fonts = []
for path in sources:
    font = TTFont(path)
    options = subset.Options()
    options.layout_features = ["*"]
    options.glyph_names = True
    options.hinting = True
    options.legacy_kern = True
    sub = subset.Subsetter(options)
    sub.populate(text="AVTo\u00c5fi")
    sub.subset(font)
    fonts.append(font)

def folder(name):
    path = "fuzz/corpus/" + name
    os.makedirs(path, exist_ok=True)
    return path

plain = folder("opentype_import")
fonts[0].save(plain + "/seed0.ttf")
fonts[1].save(plain + "/seed1.otf")
ttc = TTCollection()
ttc.fonts = [TTFont(plain + "/seed0.ttf"), TTFont(plain + "/seed1.otf")]
ttc.save(plain + "/seed2.ttc")
# The writer's target starts from the same fonts as the reader's.
written = folder("opentype_write")
for name in ("seed0.ttf", "seed1.otf", "seed2.ttc"):
    shutil.copyfile(plain + "/" + name, written + "/" + name)
# The reader's axes, vertical metrics and variation sequences: the glyf seed
# with fvar, avar, STAT, vhea/vmtx and a format-14 character map.
from fontTools.ttLib import newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
from fontTools.ttLib.tables._f_v_a_r import Axis
from fontTools.otlLib.builder import buildStatTable
extra = TTFont(plain + "/seed0.ttf")
axis = Axis()
axis.axisTag, axis.minValue, axis.defaultValue, axis.maxValue = "wght", 100, 400, 900
axis.axisNameID = extra["name"].addName("Weight")
fvar = newTable("fvar")
fvar.axes, fvar.instances = [axis], []
extra["fvar"] = fvar
avar = newTable("avar")
avar.segments = {"wght": {-1.0: -1.0, -0.5: -0.25, 0.0: 0.0, 1.0: 1.0}}
extra["avar"] = avar
buildStatTable(extra, [dict(tag="wght", name="Weight", values=[
    dict(value=400, name="Regular", flags=2, linkedValue=700),
    dict(nominalValue=800, rangeMinValue=700, rangeMaxValue=900, name="Black")])],
    locations=[dict(name="Heavy", location=dict(wght=850))], elidedFallbackName="Regular")
vhea = newTable("vhea")
for field, value in dict(tableVersion=0x00011000, ascent=1024, descent=-1024, lineGap=0,
                         advanceHeightMax=2048, minTopSideBearing=0, minBottomSideBearing=0,
                         yMaxExtent=0, caretSlopeRise=0, caretSlopeRun=1, caretOffset=0,
                         reserved1=0, reserved2=0, reserved3=0, reserved4=0,
                         metricDataFormat=0).items():
    setattr(vhea, field, value)
extra["vhea"] = vhea
vmtx = newTable("vmtx")
vmtx.metrics = {n: (2048, 100) for n in extra.getGlyphOrder()}
extra["vmtx"] = vmtx
uvs = CmapSubtable.newSubtable(14)
uvs.platformID, uvs.platEncID, uvs.language, uvs.cmap = 0, 5, 0, {}
uvs.uvsDict = {0xFE00: [(0x41, None), (0x56, "A")]}
extra["cmap"].tables.append(uvs)
extra.save(plain + "/seed3.ttf")
shutil.copyfile(plain + "/seed3.ttf", written + "/seed3.ttf")
for flavor in ("woff", "woff2"):
    out = folder(flavor + "_reader")
    for i, path in enumerate([plain + "/seed0.ttf", plain + "/seed1.otf"]):
        font = TTFont(path)
        font.flavor = flavor
        font.save("%s/seed%d.%s" % (out, i, flavor))
eot = folder("eot_reader")
with open(eot + "/seed0.eot", "wb") as out:
    subprocess.run(["mkeot", plain + "/seed0.ttf"], stdout=out, check=True)
# The layout context walk starts from whole GSUB and GPOS tables.
context = folder("layout_max_context")
for i, (path, tag) in enumerate([(sources[0], "GSUB"),
                                 ("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "GSUB"),
                                 ("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "GPOS")]):
    with open("%s/seed%d.%s" % (context, i, tag.lower()), "wb") as out:
        out.write(TTFont(path).getTableData(tag))
