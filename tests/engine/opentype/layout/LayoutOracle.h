#pragma once
// fontTools as the independent reader of the layout tests: tables compiled
// from feature text by feaLib or taken from real fonts, and a comparison of
// what two GSUB or GPOS tables do (per script, language and feature, the
// rules of every lookup they reach), blind to how the bytes are arranged.

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/LayoutBinParser.h"
#include "engine/opentype/layout/LayoutBinWriter.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/FontFixtures.h"

namespace layout_oracle {

struct Table {
    std::string bytes;
    std::vector<std::string> glyphs;  // the glyph order
};

inline std::string hexOf(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline Table parseOutput(const std::string& text)
{
    Table t;
    std::istringstream in(text);
    std::string hex, names;
    std::getline(in, hex);
    std::getline(in, names);
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        t.bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::istringstream words(names);
    for (std::string w; words >> w;)
        t.glyphs.push_back(w);
    return t;
}

// The table of that tag compiled by feaLib from the feature text over the
// glyph order (names separated by blanks). `edit` is Python run on the
// table object `t` before it is compiled (toExtension(t) wraps every
// lookup in extension subtables), `patch` Python run on the
// compiled bytes `data` (a bytearray; u16(at) and set16(at, value) help).
inline Table fromFea(const std::string& glyphs, const std::string& fea, const std::string& tag,
                     const std::string& edit = "", const std::string& patch = "")
{
    return parseOutput(sfnt_test::runFontTools(
        "import struct\n"
        "from fontTools.ttLib import TTFont\n"
        "from fontTools.feaLib.builder import addOpenTypeFeaturesFromString\n"
        "from fontTools.ttLib.tables import otTables as ot\n"
        "f = TTFont()\n"
        "f.setGlyphOrder('''" + glyphs + "'''.split())\n"
        "addOpenTypeFeaturesFromString(f, '''" + fea + "''')\n"
        "t = f['" + tag + "'].table\n"
        "def toExtension(t):\n"
        "    for L in t.LookupList.Lookup:\n"
        "        wrapped = []\n"
        "        for s in L.SubTable:\n"
        "            e = ot.ExtensionSubst() if '" + tag + "' == 'GSUB' else ot.ExtensionPos()\n"
        "            e.Format = 1; e.ExtensionLookupType = L.LookupType; e.ExtSubTable = s\n"
        "            wrapped.append(e)\n"
        "        L.SubTable = wrapped; L.LookupType = 7 if '" + tag + "' == 'GSUB' else 9\n" + edit + "\n"
        "data = bytearray(f['" + tag + "'].compile(f))\n"
        "def u16(at): return struct.unpack('>H', data[at:at + 2])[0]\n"
        "def set16(at, v): data[at:at + 2] = struct.pack('>H', v)\n" + patch + "\n"
        "print(bytes(data).hex())\n"
        "print(' '.join(f.getGlyphOrder()))\n"));
}

// The table of that tag of a font file, with the font's glyph order.
inline Table fromFont(const std::string& path, const std::string& tag)
{
    return parseOutput(sfnt_test::runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + path + "')\n"
        "print(f.reader['" + tag + "'].hex())\n"
        "print(' '.join(f.getGlyphOrder()))\n"));
}

inline otl::GlyphIndexMap mapOf(const std::vector<std::string>& glyphs)
{
    otl::GlyphIndexMap map;
    for (size_t i = 0; i < glyphs.size(); ++i)
        map.set(uint16_t(i), otl::GlyphNameTable::idOf(glyphs[i]));
    return map;
}

// Leaves the written table and its glyph order in build/layout-out for the
// outside check.
inline void keep(const std::string& name, const std::string& tag, const std::string& bytes,
                 const std::vector<std::string>& glyphs)
{
    const std::string dir = std::string(BRAXEL_BINARY_DIR) + "/layout-out";
    mkdir(dir.c_str(), 0755);
    std::ofstream(dir + "/" + name + "." + tag, std::ios::binary) << bytes;
    std::ofstream order(dir + "/" + name + ".glyphs");
    for (const std::string& g : glyphs)
        order << g << "\n";
}

// Reads a table, writes it back and keeps the result for the outside check.
inline std::string roundTrip(const Table& t, const std::string& tag, const std::string& name)
{
    const otl::GlyphIndexMap map = mapOf(t.glyphs);
    std::istringstream in(t.bytes);
    ot::Stream input(&in, nullptr);
    otl::LayoutTableData data;
    otl::ot_bin_layout::LayoutBinParser parser;
    EXPECT_TRUE(parser.read(&data, input, tag == "GSUB" ? otl::kGSUB : otl::kGPOS, map)) << name;
    std::stringstream out;
    ot::Stream output(nullptr, &out);
    otl::ot_bin_layout::LayoutBinWriter writer;
    EXPECT_TRUE(writer.write(&data, output, map)) << name;
    keep(name, tag, out.str(), t.glyphs);
    return out.str();
}

// "SAME" when both tables do the same, else the first difference.
inline std::string compare(const Table& original, const std::string& written, const std::string& tag)
{
    sfnt_test::ScratchFile a("layout-a.bin"), b("layout-b.bin");
    std::ofstream(a.path, std::ios::binary) << original.bytes;
    std::ofstream(b.path, std::ios::binary) << written;
    std::string glyphs;
    for (const std::string& g : original.glyphs)
        glyphs += g + " ";
    return sfnt_test::runFontTools(
        "from fontTools.ttLib import TTFont, newTable\n"
        "f = TTFont()\n"
        "f.setGlyphOrder('''" + glyphs + "'''.split())\n"
        "TAG = '" + tag + "'\n"
        "def load(p):\n"
        "    t = newTable(TAG); t.decompile(open(p, 'rb').read(), f); return t.table\n"
        "def cov(c): return tuple(sorted(c.glyphs)) if c else ()\n"
        "def dev(d):\n"
        "    if d is None: return None\n"
        "    if d.DeltaFormat == 0x8000: return ('var', d.StartSize, d.EndSize)\n"
        "    return (d.StartSize, tuple(d.DeltaValue))\n"
        "def val(v):\n"
        "    if v is None: return (0, 0, 0, 0, None, None, None, None)\n"
        "    g = lambda n: getattr(v, n, 0) or 0\n"
        "    return (g('XPlacement'), g('YPlacement'), g('XAdvance'), g('YAdvance'),\n"
        "            dev(getattr(v, 'XPlaDevice', None)), dev(getattr(v, 'YPlaDevice', None)),\n"
        "            dev(getattr(v, 'XAdvDevice', None)), dev(getattr(v, 'YAdvDevice', None)))\n"
        "def anc(a):\n"
        "    if a is None: return None\n"
        "    return (a.XCoordinate, a.YCoordinate, getattr(a, 'AnchorPoint', None),\n"
        "            dev(getattr(a, 'XDeviceTable', None)), dev(getattr(a, 'YDeviceTable', None)))\n"
        "def members(cd, k):\n"
        "    m = cd.classDefs if cd else {}\n"
        "    return tuple(sorted(g for g in f.getGlyphOrder() if m.get(g, 0) == k))\n"
        "def summarize(t):\n"
        "    memo = {}\n"
        "    ext = 7 if TAG == 'GSUB' else 9\n"
        "    def lk(i):\n"
        "        if i in memo: return memo[i]\n"
        "        memo[i] = ('recursion', i)\n"
        "        L = t.LookupList.Lookup[i]; ty = L.LookupType; subs = list(L.SubTable)\n"
        "        if ty == ext: ty = subs[0].ExtensionLookupType; subs = [s.ExtSubTable for s in subs]\n"
        "        rules = []\n"
        "        for s in subs: rules += rules_of(ty, s)\n"
        "        if TAG == 'GPOS' and ty in (1, 2):\n"
        "            first = {}\n"
        "            for k, v in rules: first.setdefault(k, v)\n"
        "            rules = sorted((k, v) for k, v in first.items() if any(x != (0, 0, 0, 0, None, None, None, None) for x in v))\n"
        "        if TAG == 'GPOS' and ty in (3, 4, 5, 6):\n"
        "            first = {}\n"
        "            for k, v in rules: first.setdefault(k, v)\n"
        "            rules = sorted(first.items())\n"
        "        memo[i] = (ty, L.LookupFlag & ~0x10, tuple(rules)); return memo[i]\n"
        "    def recs(r): return tuple((x.SequenceIndex, lk(x.LookupListIndex)) for x in r)\n"
        "    def rules_of(ty, s):\n"
        "        ctx = (5, 6) if TAG == 'GSUB' else (7, 8)\n"
        "        if TAG == 'GSUB' and ty == 1: return [tuple(sorted(s.mapping.items()))]\n"
        "        if TAG == 'GPOS' and ty == 1:\n"
        "            vs = [s.Value] * len(s.Coverage.glyphs) if s.Format == 1 else s.Value\n"
        "            return [(g, (val(v),)) for g, v in zip(s.Coverage.glyphs, vs)]\n"
        "        if TAG == 'GPOS' and ty == 2 and s.Format == 1:\n"
        "            return [((g, r.SecondGlyph), (val(r.Value1), val(r.Value2)))\n"
        "                    for g, ps in zip(s.Coverage.glyphs, s.PairSet) for r in ps.PairValueRecord]\n"
        "        if TAG == 'GPOS' and ty == 2:\n"
        "            c1 = s.ClassDef1.classDefs if s.ClassDef1 else {}; c2 = s.ClassDef2.classDefs if s.ClassDef2 else {}\n"
        "            out = []\n"
        "            for g in s.Coverage.glyphs:\n"
        "                row = s.Class1Record[c1.get(g, 0)].Class2Record\n"
        "                for h in f.getGlyphOrder():\n"
        "                    r = row[c2.get(h, 0)]\n"
        "                    out.append(((g, h), (val(getattr(r, 'Value1', None)), val(getattr(r, 'Value2', None)))))\n"
        "            return out\n"
        "        if TAG == 'GPOS' and ty == 3:\n"
        "            return [(g, (anc(r.EntryAnchor), anc(r.ExitAnchor))) for g, r in zip(s.Coverage.glyphs, s.EntryExitRecord)]\n"
        "        if TAG == 'GPOS' and ty in (4, 5, 6):\n"
        "            if ty == 6: mc, ma, bc = s.Mark1Coverage, s.Mark1Array, s.Mark2Coverage\n"
        "            else: mc, ma = s.MarkCoverage, s.MarkArray; bc = s.BaseCoverage if ty == 4 else s.LigatureCoverage\n"
        "            if ty == 4: rows = [[r.BaseAnchor] for r in s.BaseArray.BaseRecord]\n"
        "            elif ty == 6: rows = [[r.Mark2Anchor] for r in s.Mark2Array.Mark2Record]\n"
        "            else: rows = [[c.LigatureAnchor for c in a.ComponentRecord] for a in s.LigatureArray.LigatureAttach]\n"
        "            out = []\n"
        "            for m, mr in zip(mc.glyphs, ma.MarkRecord):\n"
        "                for b, comps in zip(bc.glyphs, rows):\n"
        "                    for j, anchors in enumerate(comps):\n"
        "                        a = anchors[mr.Class]\n"
        "                        if a is not None: out.append(((m, b, j), (anc(mr.MarkAnchor), anc(a))))\n"
        "            return out\n"
        "        if TAG == 'GSUB' and ty in (2, 3):\n"
        "            m = s.mapping if ty == 2 else s.alternates\n"
        "            return [tuple(sorted((k, tuple(v)) for k, v in m.items()))]\n"
        "        if TAG == 'GSUB' and ty == 4:\n"
        "            return [tuple(sorted((k, tuple(l.Component), l.LigGlyph) for k, v in s.ligatures.items() for l in v))]\n"
        "        if TAG == 'GSUB' and ty == 8:\n"
        "            return [(tuple(cov(c) for c in s.BacktrackCoverage), tuple(cov(c) for c in s.LookAheadCoverage),\n"
        "                     tuple(sorted(zip(s.Coverage.glyphs, s.Substitute))))]\n"
        "        if ty in ctx:\n"
        "            chained = ty == ctx[1]\n"
        "            out = []\n"
        "            if s.Format == 3:\n"
        "                bt = tuple(cov(c) for c in s.BacktrackCoverage) if chained else ()\n"
        "                la = tuple(cov(c) for c in s.LookAheadCoverage) if chained else ()\n"
        "                rr = s.SubstLookupRecord if TAG == 'GSUB' else s.PosLookupRecord\n"
        "                ic = s.InputCoverage if chained else s.Coverage\n"
        "                return [(bt, tuple(cov(c) for c in ic), la, recs(rr))]\n"
        "            pre = 'Chain' if chained else ''\n"
        "            kind = 'Sub' if TAG == 'GSUB' else 'Pos'\n"
        "            if s.Format == 1:\n"
        "                sets = getattr(s, pre + kind + 'RuleSet')\n"
        "                for g, rs in zip(s.Coverage.glyphs, sets):\n"
        "                    for r in (getattr(rs, pre + kind + 'Rule') if rs else []):\n"
        "                        bt = tuple((x,) for x in r.Backtrack) if chained else ()\n"
        "                        la = tuple((x,) for x in r.LookAhead) if chained else ()\n"
        "                        rr = r.SubstLookupRecord if TAG == 'GSUB' else r.PosLookupRecord\n"
        "                        out.append((bt, ((g,),) + tuple((x,) for x in r.Input), la, recs(rr)))\n"
        "                return out\n"
        "            sets = getattr(s, pre + kind + 'ClassSet')\n"
        "            icd = s.InputClassDef if chained else s.ClassDef\n"
        "            covered = set(s.Coverage.glyphs)\n"
        "            for k, rs in enumerate(sets):\n"
        "                for r in (getattr(rs, pre + kind + 'ClassRule') if rs else []):\n"
        "                    first = tuple(g for g in members(icd, k) if g in covered)\n"
        "                    bt = tuple(members(s.BacktrackClassDef, c) for c in r.Backtrack) if chained else ()\n"
        "                    la = tuple(members(s.LookAheadClassDef, c) for c in r.LookAhead) if chained else ()\n"
        "                    rr = r.SubstLookupRecord if TAG == 'GSUB' else r.PosLookupRecord\n"
        "                    inp = r.Input if chained else r.Class\n"
        "                    out.append((bt, (first,) + tuple(members(icd, c) for c in inp), la, recs(rr)))\n"
        "            return out\n"
        "        return [repr(s.__dict__)]\n"
        "    feats = t.FeatureList.FeatureRecord if t.FeatureList else []\n"
        "    def langsys(ls):\n"
        "        idx = list(ls.FeatureIndex)\n"
        "        req = ls.ReqFeatureIndex\n"
        "        if req != 0xFFFF: idx.append(req)\n"
        "        out = {}\n"
        "        for i in idx:\n"
        "            fr = feats[i]\n"
        "            out.setdefault(fr.FeatureTag, set()).update(lk(j) for j in fr.Feature.LookupListIndex)\n"
        "        return ((feats[req].FeatureTag if req != 0xFFFF else None), {k: sorted(map(repr, v)) for k, v in out.items()})\n"
        "    res = {}\n"
        "    for sr in (t.ScriptList.ScriptRecord if t.ScriptList else []):\n"
        "        s = sr.Script\n"
        "        if s.DefaultLangSys: res[(sr.ScriptTag, 'dflt')] = langsys(s.DefaultLangSys)\n"
        "        for lr in s.LangSysRecord: res[(sr.ScriptTag, lr.LangSysTag)] = langsys(lr.LangSys)\n"
        "    return res\n"
        "x = summarize(load('" + a.path + "')); y = summarize(load('" + b.path + "'))\n"
        "if x == y: print('SAME', end='')\n"
        "else:\n"
        "    for k in sorted(set(x) | set(y)):\n"
        "        if x.get(k) != y.get(k):\n"
        "            print('DIFF', k, repr(x.get(k))[:600], '\\n  vs', repr(y.get(k))[:600]); break\n");
}

} // namespace layout_oracle
