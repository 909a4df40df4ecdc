#!/usr/bin/python3
# Writes the seeds of fuzz/layout_tables.cpp into fuzz/corpus/layout_tables:
# GSUB, GPOS and GDEF tables that fontTools' feaLib compiles from feature
# text, each behind the byte that picks its kind (0 GSUB, 1 GPOS, 2 GDEF).
# Run from the repository root: /usr/bin/python3 scripts/generate/layout_table_seeds.py
import os
from fontTools.ttLib import TTFont
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString

GLYPHS = ['g%d' % i for i in range(300)]
FEA = '''
languagesystem DFLT dflt; languagesystem latn dflt; languagesystem latn TRK;
@L = [g1 g2 g3]; @R = [g4 g5];
lookup SC { sub g1 by g10; sub g2 by g11; } SC;
feature ccmp { sub g20 by g1 g2 g3; sub g21 by g4; } ccmp;
feature salt { sub g1 from [g30 g31]; } salt;
feature liga { sub g1 g1 g2 by g40; sub g1 g1 by g41; sub g1 g2 by g42; } liga;
feature calt { sub @L g1' lookup SC @R; ignore sub g5 g1' g5; sub g2 g1' lookup SC g3; } calt;
feature rclt { rsub [g2 g3] g1' g4 by g10; } rclt;
feature ss01 { featureNames { name "Fancy"; }; sub g6 by g7; } ss01;
feature kern { pos g1 g2 -20; pos @L @R 30; } kern;
feature size { parameters 10.0 0; } size;
table GDEF { GlyphClassDef [g1 g2], [g40 g41], [g50 g51], ;
  Attach g1 1 2; LigatureCaretByPos g40 300; LigatureCaretByIndex g41 12; } GDEF;
'''

font = TTFont()
font.setGlyphOrder(GLYPHS)
addOpenTypeFeaturesFromString(font, FEA)
out = 'fuzz/corpus/layout_tables'
os.makedirs(out, exist_ok=True)
for kind, tag in enumerate(('GSUB', 'GPOS', 'GDEF')):
    with open(os.path.join(out, tag.lower() + '.bin'), 'wb') as f:
        f.write(bytes([kind]) + font[tag].compile(font))
