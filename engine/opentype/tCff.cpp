#include "engine/opentype/tCff.h"

#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CffStandardStrings.h"
#include "engine/formats/postscript/CharStringInterpreter.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/formats/postscript/psCharStrings.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"

#include <cstdio>
#include <memory>

namespace ot {

namespace {

// The operand count of a DICT operator must be exactly n.
void requireOperands(const CharStringReader& dict, int n)
{
    if (dict.stack.count > n)
        throw Exception(error::kCffStackOverflow);
    if (dict.stack.count < n)
        throw Exception(error::kCffStackUnderflow);
}

// Runs the DICT tokens, turning the reader's own errors into "malformed".
template <typename Handle>
void parseDict(CharStringReader& dict, Handle handle)
{
    for (;;) {
        int op;
        try {
            op = dict.nextDictToken();
        } catch (const Exception&) {
            throw Exception(error::kCffMalformedDict);
        }
        if (op == -1)
            return;
        if (op < 0)
            throw Exception(error::kCffMalformedDict);
        handle(op);
    }
}

// Delta-decoded operands: each value adds to the one before.
std::vector<double> deltas(const CharStringReader& dict)
{
    std::vector<double> values;
    double running = 0;
    for (int i = 0; i < dict.stack.count; ++i) {
        running += dict.stack.at(i);
        values.push_back(running);
    }
    return values;
}

// Blue pairs into zones: the first pair is a bottom zone when its top is at
// most 20 (blueValues), every other pair a top zone; other blues are all
// bottom zones.
void addZones(const CharStringReader& dict, bool blueValues, std::vector<sx::Zone>& zones)
{
    if (dict.stack.count % 2)
        throw Exception(error::kCffStackUnderflow);
    const std::vector<double> v = deltas(dict);
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        const double bottom = v[i], top = v[i + 1];
        const bool isTop = blueValues && !(i == 0 && top <= 20);
        zones.emplace_back(isTop ? bottom : top, top - bottom, isTop);
    }
}

}  // namespace

struct tCff::FontDict {
    uint32_t privateSize = 0, privateOffset = 0;
    uint32_t subrsOffset = 0;
    CffIndex localSubrs;
    double defaultWidth = 0, nominalWidth = 0;
};

tCff::tCff(FontFile* file) : Table(tags::CFF, file) {}

tCff::~tCff() { clearStaged(); }

void tCff::clearStaged()
{
    for (sx::Glyph* g : glyphs)
        if (g)
            g->release();
    glyphs.clear();
}

std::vector<sx::Glyph*> tCff::takeGlyphs()
{
    std::vector<sx::Glyph*> out;
    out.swap(glyphs);
    return out;
}

std::string tCff::stringForSid(uint32_t sid) const
{
    if (const char* s = cffStandardString(sid))
        return s;
    sid -= kCffStandardStringCount;
    return sid < strings_.size() ? strings_[sid] : std::string();
}

void tCff::readTopDict(const CffIndex& topDicts, uint32_t& charset, uint32_t& encodingOffset,
                       uint32_t& charStrings, FontDict& first, uint32_t& fdArray, uint32_t& fdSelect)
{
    CharStringReader dict;
    dict.setToIndexElement(topDicts, 0);
    parseDict(dict, [&](int op) {
        auto sidString = [&] { return dict.stack.count ? stringForSid(uint32_t(dict.stack.intAt(0))) : std::string(); };
        auto offset = [&] { return dict.stack.count ? uint32_t(std::max(0, dict.stack.intAt(0))) : 0u; };
        switch (op) {
        case 0: names.info["version"] = sidString(); break;
        case 1: names.info["copyright"] = sidString(); break;
        case 2: names.ffn = sidString(); break;
        case 3: familyName = names.sgn = sidString(); break;
        case 4: names.weight = sidString(); break;
        case 5: requireOperands(dict, 4); break;
        case 13: if (dict.stack.count) intInfo["postscriptUniqueID"] = dict.stack.intAt(0); break;
        case 14:
            xuid.clear();
            for (int i = 0; i < dict.stack.count; ++i)
                xuid.push_back(dict.stack.intAt(i));
            break;
        case 15: charset = offset(); break;
        case 16: encodingOffset = offset(); break;
        case 17: charStrings = offset(); break;
        case 18:
            requireOperands(dict, 2);
            first.privateSize = uint32_t(std::max(0, dict.stack.intAt(0)));
            first.privateOffset = uint32_t(std::max(0, dict.stack.intAt(1)));
            break;
        case 1001: fixedPitch = dict.stack.count && dict.stack.at(0) != 0; break;
        case 1002: if (dict.stack.count) italicAngle = dict.stack.at(0); break;
        case 1003: if (dict.stack.count) underlinePosition = dict.stack.at(0); break;
        case 1004: if (dict.stack.count) underlineThickness = dict.stack.at(0); break;
        case 1007: requireOperands(dict, 6); break;
        case 1024:
        case 1026: throw Exception(error::kCffBlend);
        case 1030: cidKeyed = true; break;
        case 1036: fdArray = offset(); break;
        case 1037: fdSelect = offset(); break;
        default: break;
        }
    });
    underlinePosition += underlineThickness / 2;
}

void tCff::readPrivateDict(const ByteReader& table, FontDict& fd)
{
    fd.defaultWidth = fd.nominalWidth = 0;
    table.require(fd.privateOffset, fd.privateSize);
    CharStringReader dict;
    dict.setProgram(table.data() + fd.privateOffset, fd.privateSize);
    parseDict(dict, [&](int op) {
        const bool any = dict.stack.count > 0;
        switch (op) {
        case 6: addZones(dict, true, hinting.t1zones); break;
        case 7: addZones(dict, false, hinting.t1zones); break;
        case 8: addZones(dict, true, hinting.familyZones); break;
        case 9: addZones(dict, false, hinting.familyZones); break;
        case 10: if (any) hinting.stemH = dict.stack.at(0); break;
        case 11: if (any) hinting.stemV = dict.stack.at(0); break;
        case 1012:
            for (double v : deltas(dict))
                hinting.t1stemsH.emplace_back(v);
            break;
        case 1013:
            for (double v : deltas(dict))
                hinting.t1stemsV.emplace_back(v);
            break;
        case 1009: if (any) hinting.blueScale = dict.stack.at(0); break;
        case 1010: if (any) hinting.blueShift = dict.stack.intAt(0); break;
        case 1011: if (any) hinting.blueFuzz = dict.stack.intAt(0); break;
        case 1014: hinting.forceBold = any && dict.stack.at(0) != 0; break;
        case 1015: if (any) hinting.forceBoldTreshold = dict.stack.at(0); break;
        case 19:
            if (any && dict.stack.intAt(0) > 0)
                fd.subrsOffset = fd.privateOffset + uint32_t(dict.stack.intAt(0));
            break;
        case 20: if (any) fd.defaultWidth = dict.stack.at(0); break;
        case 21: if (any) fd.nominalWidth = dict.stack.at(0); break;
        default: break;
        }
    });
}

std::vector<uint16_t> tCff::readCharset(const ByteReader& table, uint32_t offset, uint32_t n,
                                        uint32_t& coverage) const
{
    std::vector<uint16_t> sids(n, 0);
    if (offset <= 2) {
        coverage = std::min(n, cffPredefinedCharsetSize(int(offset)));
        for (uint32_t i = 0; i < coverage; ++i)
            sids[i] = cffPredefinedCharsetSid(int(offset), i);
        return sids;
    }
    coverage = n;
    ByteReader in = table.from(offset);
    const uint8_t format = in.u8();
    if (format == 0) {
        for (uint32_t i = 1; i < n; ++i)
            sids[i] = in.u16();
    } else if (format == 1 || format == 2) {
        for (uint32_t i = 1; i < n;) {
            const uint16_t first = in.u16();
            const uint32_t left = format == 1 ? in.u8() : in.u16();
            for (uint32_t k = 0; k <= left && i < n; ++k, ++i)
                sids[i] = uint16_t(first + k);
        }
    } else {
        throw Exception(error::kMalformed);
    }
    return sids;
}

void tCff::readEncoding(const ByteReader& table, uint32_t offset, const std::vector<uint16_t>& charset)
{
    encoding.clear();
    encodingKind = 0;
    if (offset <= 1)
        return;
    encodingKind = 1;
    ByteReader in = table.from(offset);
    const uint8_t format = in.u8();
    const uint8_t count = in.u8();
    uint32_t glyph = 1;
    auto assign = [&](uint32_t code) {
        if (glyph < charset.size())
            encoding[int(code & 0xFF)] = stringForSid(charset[glyph]);
        ++glyph;
    };
    if ((format & 0x7F) == 0) {
        for (uint8_t i = 0; i < count; ++i)
            assign(in.u8());
    } else {
        for (uint8_t i = 0; i < count; ++i) {
            const uint8_t first = in.u8();
            const uint8_t left = in.u8();
            for (uint32_t k = 0; k <= left; ++k)
                assign(first + k);
        }
    }
    if (format & 0x80) {
        const uint8_t supplements = in.u8();
        for (uint8_t i = 0; i < supplements; ++i) {
            const uint8_t code = in.u8();
            const uint16_t sid = in.u16();
            if (sid)
                encoding[code] = stringForSid(sid);
        }
    }
}

void tCff::decode(ByteReader& whole)
{
    Table::decode(whole);  // written back as read
    // A second read starts from nothing.
    clearStaged();
    strings_.clear();
    failedGlyphs = 0;
    names.reset();
    familyName.clear();
    intInfo.clear();
    xuid.clear();
    fixedPitch = cidKeyed = false;
    italicAngle = 0;
    underlinePosition = -100;  // the DICT's value until the centre is taken below
    underlineThickness = 50;
    hinting = sx::FontHinting();
    const ByteReader table(whole.data(), whole.size());
    ByteReader in = table;
    major = in.u8();
    minor = in.u8();
    const uint8_t headerSize = in.u8();
    offSize = in.u8();
    in.seek(headerSize);

    CffIndex nameIndex, topDicts, stringIndex, globalSubrs;
    nameIndex.read(in, true);
    if (nameIndex.count() == 0)
        throw Exception(error::kCffNoNames);
    topDicts.read(in, true);
    if (topDicts.count() == 0 || topDicts.elementEnd(0) == topDicts.elementStart(0))
        throw Exception(error::kCffNoTopDict);
    stringIndex.read(in, true);
    strings_.reserve(stringIndex.count());
    for (uint32_t i = 0; i < stringIndex.count(); ++i)
        strings_.push_back(stringIndex.element(i));
    globalSubrs.read(in, true);

    uint32_t charsetOffset = 0, encodingOffset = 0, charStringsOffset = 0, fdArray = 0, fdSelect = 0;
    std::vector<std::unique_ptr<FontDict>> fontDicts;
    fontDicts.push_back(std::make_unique<FontDict>());
    readTopDict(topDicts, charsetOffset, encodingOffset, charStringsOffset, *fontDicts[0], fdArray, fdSelect);

    if (fdArray) {
        fontDicts.clear();
        ByteReader at = table.from(fdArray);
        CffIndex fdIndex;
        fdIndex.read(at, true);
        for (uint32_t i = 0; i < fdIndex.count(); ++i) {
            auto fd = std::make_unique<FontDict>();
            CharStringReader dict;
            dict.setToIndexElement(fdIndex, i);
            parseDict(dict, [&](int op) {
                if (op == 18) {
                    requireOperands(dict, 2);
                    fd->privateSize = uint32_t(std::max(0, dict.stack.intAt(0)));
                    fd->privateOffset = uint32_t(std::max(0, dict.stack.intAt(1)));
                }
            });
            fontDicts.push_back(std::move(fd));
        }
        if (fontDicts.empty())
            throw Exception(error::kMalformed);
    }
    for (auto& fd : fontDicts) {
        readPrivateDict(table, *fd);
        if (fd->subrsOffset) {
            ByteReader at = table.from(fd->subrsOffset);
            fd->localSubrs.read(at, true);
        }
    }

    if (!charStringsOffset)
        throw Exception(error::kCffNoCharStrings);
    CffIndex charStrings;
    {
        ByteReader at = table.from(charStringsOffset);
        charStrings.read(at, true);
    }
    const uint32_t n = charStrings.count();

    // Font DICT of each glyph; indices the FDArray does not have fall back to 0.
    std::vector<uint8_t> fdOfGlyph(n, 0);
    if (fdSelect) {
        ByteReader at = table.from(fdSelect);
        const uint8_t format = at.u8();
        if (format == 0) {
            for (uint32_t i = 0; i < n; ++i)
                fdOfGlyph[i] = at.u8();
        } else if (format == 3) {
            const uint16_t ranges = at.u16();
            uint32_t first = at.u16();
            for (uint16_t r = 0; r < ranges; ++r) {
                const uint8_t fd = at.u8();
                const uint32_t next = at.u16();
                for (uint32_t g = first; g < next && g < n; ++g)
                    fdOfGlyph[g] = fd;
                first = next;
            }
        }
        for (uint8_t& fd : fdOfGlyph)
            if (fd >= fontDicts.size())
                fd = 0;
    }

    uint32_t coverage = 0;
    const std::vector<uint16_t> charset = readCharset(table, charsetOffset, n, coverage);
    readEncoding(table, encodingOffset, charset);

    const auto& progress = file ? file->progress : std::function<bool(int, int)>();
    if (progress && n > 20000)
        progress(1, 1);
    int lastPercent = -1;
    glyphs.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        if (progress) {
            const int percent = int(uint64_t(i) * 100 / n);
            if (percent != lastPercent) {
                lastPercent = percent;
                if (progress(0, percent))
                    break;
            }
        }
        const FontDict& fd = *fontDicts[fdOfGlyph[i]];
        auto* glyph = new sx::Glyph();
        glyph->width = fd.defaultWidth;
        // Glyphs beyond a predefined charset are named by their index.
        if (!cidKeyed && (i < coverage || i == 0)) {
            glyph->setName(stringForSid(charset[i]));
        } else if (i > 0) {
            char name[24];
            if (i < coverage)
                std::snprintf(name, sizeof name, "cid%u", unsigned(charset[i]));
            else
                std::snprintf(name, sizeof name, "__%u", i);
            glyph->setName(name);
        }
        glyphs.push_back(glyph);
        if (charStrings.elementEnd(i) == charStrings.elementStart(i))
            continue;  // an empty glyph keeps its index
        CharStringReader program;
        program.setToIndexElement(charStrings, i);
        CharStringInterpreter interpreter(&program, glyph, &globalSubrs, fd.subrsOffset ? &fd.localSubrs : nullptr);
        interpreter.nominalWidth = fd.nominalWidth;
        bool ok = false;
        try {
            ok = interpreter.run();
        } catch (const Exception&) {
        }
        if (!ok) {
            ++failedGlyphs;
            reportException(Exception(error::kCffGlyphFailed));
        }
        if (sx::Layer* body = interpreter.layer()) {
            body->width = glyph->width;
            body->hasWidth = true;
            // Stems are appended one by one; big fonts hold many glyphs.
            body->hints.shrink_to_fit();
        }
    }
}

}  // namespace ot
