#include "engine/formats/webfonts/MtxCompactFont.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/formats/webfonts/MtxLzcomp.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/Checksum.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/GlyfFlags.h"
#include "engine/opentype/SfntDirectory.h"
#include "engine/opentype/TableTags.h"

namespace mtx {

namespace {

constexpr uint32_t kGlyf = ot::tagOf("glyf");
constexpr uint32_t kLoca = ot::tagOf("loca");
constexpr uint32_t kCvt = ot::tagOf("cvt ");
constexpr uint32_t kHdmx = ot::tagOf("hdmx");

using namespace ot::glyfflags;

// 255UShort: one byte below 253, two or three above.
void writeU16Compact(unsigned v, ot::ByteWriter& out)
{
    if (v < 253) {
        out.u8(uint8_t(v));
    } else if (v < 506) {
        out.u8(255);
        out.u8(uint8_t(v - 253));
    } else if (v < 759) {
        out.u8(254);
        out.u8(uint8_t(v - 506));
    } else {
        out.u8(253);
        out.u16(uint16_t(v));
    }
}

// One point move as a flag (the on-curve bit and one of 128 layouts) and
// one to four bytes.
void triplet(bool onCurve, int dx, int dy, ot::ByteWriter& flags, ot::ByteWriter& data)
{
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    const int offCurve = onCurve ? 0 : 0x80;
    const int xSign = dx < 0 ? 0 : 1;
    const int ySign = dy < 0 ? 0 : 1;
    const int signs = xSign + 2 * ySign;
    if (dx == 0 && ay < 1280) {
        flags.u8(offCurve + ((ay & 0xF00) >> 7) + ySign);
        data.u8(ay & 0xFF);
    } else if (dy == 0 && ax < 1280) {
        flags.u8(offCurve + 10 + ((ax & 0xF00) >> 7) + xSign);
        data.u8(ax & 0xFF);
    } else if (ax < 65 && ay < 65) {
        flags.u8(offCurve + 20 + ((ax - 1) & 0x30) + (((ay - 1) & 0x30) >> 2) + signs);
        data.u8((((ax - 1) & 0xF) << 4) | ((ay - 1) & 0xF));
    } else if (ax < 769 && ay < 769) {
        flags.u8(offCurve + 84 + 12 * (((ax - 1) & 0x300) >> 8) + (((ay - 1) & 0x300) >> 6) + signs);
        data.u8((ax - 1) & 0xFF);
        data.u8((ay - 1) & 0xFF);
    } else if (ax < 4096 && ay < 4096) {
        flags.u8(offCurve + 120 + signs);
        data.u8(ax >> 4);
        data.u8(((ax & 0xF) << 4) | (ay >> 8));
        data.u8(ay & 0xFF);
    } else {
        flags.u8(offCurve + 124 + signs);
        data.u16(uint16_t(ax));
        data.u16(uint16_t(ay));
    }
}

struct LeadingPushes {
    std::vector<int> values;
    size_t codeStart = 0;  // the first byte after them
};

// The values of the push instructions a program starts with (PUSHB, PUSHW,
// NPUSHB, NPUSHW). A push cut short by the program's end stays code.
LeadingPushes leadingPushes(const uint8_t* p, size_t n)
{
    constexpr uint8_t kNPushB = 0x40, kNPushW = 0x41, kPushB = 0xB0, kPushW = 0xB8;
    LeadingPushes out;
    size_t at = 0;
    while (at < n) {
        const uint8_t op = p[at];
        size_t count = 0;
        size_t header = 1;
        bool words = false;
        if (op == kNPushB || op == kNPushW) {
            if (at + 1 >= n)
                break;
            count = p[at + 1];
            header = 2;
            words = op == kNPushW;
        } else if (op >= kPushB && op < kPushB + 16) {
            words = op >= kPushW;
            count = size_t(op - (words ? kPushW : kPushB)) + 1;
        } else {
            break;
        }
        const size_t size = header + count * (words ? 2 : 1);
        if (size > n - at)
            break;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* v = p + at + header + i * (words ? 2 : 1);
            out.values.push_back(words ? int(int16_t(uint16_t(v[0] << 8 | v[1]))) : int(v[0]));
        }
        at += size;
    }
    out.codeStart = at;
    return out;
}

// 255Short: a byte below 250; 255 or 254 and a byte for the next two
// ranges of 250; 250 before any of these for a negative value; 253 and a
// 16-bit value for the rest.
void writeShortCompact(int v, ot::ByteWriter& out)
{
    constexpr int kStep = 250;
    constexpr unsigned kNegative = 250, kWord = 253, kPlusOne = 255, kPlusTwo = 254;
    const int magnitude = std::abs(v);
    if (magnitude == 0 || magnitude >= 3 * kStep) {
        if (magnitude == 0) {
            out.u8(0);
        } else {
            out.u8(kWord);
            out.u16(uint16_t(int16_t(v)));
        }
        return;
    }
    if (v < 0)
        out.u8(kNegative);
    if (magnitude < kStep) {
        out.u8(unsigned(magnitude));
    } else if (magnitude < 2 * kStep) {
        out.u8(kPlusOne);
        out.u8(unsigned(magnitude - kStep));
    } else {
        out.u8(kPlusTwo);
        out.u8(unsigned(magnitude - 2 * kStep));
    }
}

// A glyph's pushed values, one 255Short each. The format's optional hop
// codes (a value repeating the one two places back, left to the decoder)
// are not used: they save little, and the decoders do not agree on them.
void writePushValues(const std::vector<int>& values, ot::ByteWriter& out)
{
    for (int v : values)
        writeShortCompact(v, out);
}

class GlyphWriter {
public:
    ot::ByteWriter glyf;  // the glyph records
    ot::ByteWriter push;
    ot::ByteWriter code;

    void empty() { glyf.u16(0); }

    // A glyph stored with a header but no contours: the format has only the
    // empty glyph for it, which cannot carry a program.
    void withoutContours(ot::ByteReader in)
    {
        if (in.remaining() >= 10) {
            in.skip(8);
            if (in.u16() != 0)
                throw EncodeError("a glyph without contours carries a program");
        }
        empty();
    }

    // A program as the values its leading push instructions push (into the
    // push stream; the decoder writes the push instructions back) and the
    // rest of its bytes (into the code stream).
    void program(const uint8_t* p, size_t n)
    {
        const LeadingPushes pushes = leadingPushes(p, n);
        writeU16Compact(unsigned(pushes.values.size()), glyf);
        writeU16Compact(unsigned(n - pushes.codeStart), glyf);
        writePushValues(pushes.values, push);
        code.raw(p + pushes.codeStart, n - pushes.codeStart);
    }

    void simple(ot::ByteReader in, int16_t contours)
    {
        in.skip(8);  // the bounds: the decoder measures them from the points
        glyf.u16(uint16_t(contours));
        // Each contour's end point as its distance from the end before, the
        // first one from 0.
        int previousEnd = 0;
        for (int i = 0; i < contours; ++i) {
            const int end = in.u16();
            if (i > 0 && end <= previousEnd)
                throw EncodeError("'glyf' contour end points do not increase");
            writeU16Compact(unsigned(end - previousEnd), glyf);
            previousEnd = end;
        }
        const size_t points = contours > 0 ? size_t(previousEnd) + 1 : 0;
        const uint16_t programLength = in.u16();
        const uint8_t* instructions = in.bytes(programLength);
        std::vector<uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            const uint8_t f = in.u8();
            flags.push_back(f);
            if (f & kRepeat) {
                const unsigned count = in.u8();
                if (flags.size() + count > points)
                    throw EncodeError("'glyf' point flags repeat past the last point");
                flags.insert(flags.end(), count, f);
            }
        }
        std::vector<int> xs(points), ys(points);
        for (int axis = 0; axis < 2; ++axis) {
            const uint8_t shortBit = axis == 0 ? kXShort : kYShort;
            const uint8_t sameBit = axis == 0 ? kXSame : kYSame;
            std::vector<int>& v = axis == 0 ? xs : ys;
            for (size_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    const int d = in.u8();
                    v[i] = (flags[i] & sameBit) ? d : -d;
                } else {
                    v[i] = (flags[i] & sameBit) ? 0 : in.i16();
                }
            }
        }
        ot::ByteWriter pointFlags;
        ot::ByteWriter pointData;
        for (size_t i = 0; i < points; ++i)
            triplet(flags[i] & kOnCurve, xs[i], ys[i], pointFlags, pointData);
        glyf.raw(pointFlags.bytes().data(), pointFlags.size());
        glyf.raw(pointData.bytes().data(), pointData.size());
        program(instructions, programLength);
    }

    void composite(ot::ByteReader in)
    {
        glyf.u16(0xFFFF);
        glyf.raw(in.bytes(8), 8);  // the bounds, kept: components are not measured
        // The components as they stand, up to the last one's flags.
        size_t lastFlags = 0;
        uint16_t flags = 0;
        const size_t start = in.position();
        do {
            lastFlags = in.position();
            flags = in.u16();
            in.skip(2 + ((flags & kArgsAreWords) ? 4 : 2));
            if (flags & kHaveScale)
                in.skip(2);
            else if (flags & kXYScale)
                in.skip(4);
            else if (flags & kTwoByTwo)
                in.skip(8);
        } while (flags & kMoreComponents);
        std::vector<uint8_t> components(in.data() + start, in.data() + in.position());
        uint16_t length = 0;
        const uint8_t* instructions = nullptr;
        if (flags & kHaveInstructions) {
            length = in.u16();
            instructions = in.bytes(length);
        }
        // An empty program is dropped with its flag: decoders write no
        // program length for it, which would leave the flag promising one.
        if (length == 0)
            components[lastFlags - start] &= uint8_t(~(kHaveInstructions >> 8));
        glyf.raw(components.data(), components.size());
        if (length > 0)
            program(instructions, length);
    }

};

// 'glyf' and 'loca' as the compact glyph records, one per glyph in order.
std::vector<uint8_t> compactGlyphs(const ot::FontFile& font, CompactFont& out)
{
    const ot::Table* head = font.table(ot::tags::head);
    const ot::Table* maxp = font.table(ot::tags::maxp);
    const ot::Table* loca = font.table(kLoca);
    const ot::Table* glyf = font.table(kGlyf);
    if (!glyf || !loca || !maxp)
        throw EncodeError("MicroType Express needs TrueType outlines ('glyf', 'loca' and 'maxp')");
    const std::vector<uint8_t> headBytes = head->bytes();
    const std::vector<uint8_t> maxpBytes = maxp->bytes();
    const std::vector<uint8_t> locaBytes = loca->bytes();
    const std::vector<uint8_t> glyfBytes = glyf->bytes();
    ot::ByteReader headIn(headBytes.data(), headBytes.size());
    headIn.seek(50);
    const bool longOffsets = headIn.i16() != 0;
    ot::ByteReader maxpIn(maxpBytes.data(), maxpBytes.size());
    maxpIn.seek(4);
    const unsigned glyphs = maxpIn.u16();

    ot::ByteReader locaIn(locaBytes.data(), locaBytes.size());
    auto offset = [&](unsigned i) -> size_t {
        locaIn.seek(uint64_t(i) * (longOffsets ? 4 : 2));
        return longOffsets ? size_t(locaIn.u32()) : size_t(locaIn.u16()) * 2;
    };
    GlyphWriter writer;
    const ot::ByteReader glyfIn(glyfBytes.data(), glyfBytes.size());
    size_t start = offset(0);
    for (unsigned i = 0; i < glyphs; ++i) {
        const size_t end = offset(i + 1);
        if (end < start || !glyfIn.contains(start, end - start))
            throw EncodeError("'loca' points outside 'glyf' at glyph " + std::to_string(i));
        if (end == start) {
            writer.empty();
        } else {
            ot::ByteReader g = glyfIn.sub(start, end - start);
            const int16_t contours = g.i16();
            if (contours > 0)
                writer.simple(g, contours);
            else if (contours < 0)
                writer.composite(g);
            else
                writer.withoutContours(g);
        }
        start = end;
    }
    out.push = writer.push.take();
    out.code = writer.code.take();
    return writer.glyf.take();
}

// 'cvt ' as its entry count and each value's difference from the one
// before: a byte below 238; 238 and a 16-bit difference; or a band code and
// a byte, the band counting 238s (239 + band going down, 247 + band going up).
std::vector<uint8_t> compactCvt(const std::vector<uint8_t>& cvt)
{
    constexpr int kBand = 238;
    constexpr int kWord = 238;
    constexpr int kDown = 239;
    constexpr int kUp = 247;
    constexpr int kBands = 8;
    if (cvt.size() % 2 != 0)
        throw EncodeError("the 'cvt ' table has an odd length");
    ot::ByteWriter b;
    const size_t count = cvt.size() / 2;
    b.u16(uint16_t(count));
    int last = 0;
    for (size_t i = 0; i < count; ++i) {
        const int value = int16_t(uint16_t(cvt[2 * i] << 8 | cvt[2 * i + 1]));
        const int delta = value - last;
        last = value;
        const int band = std::abs(delta) / kBand;
        if (delta >= 0 && delta < kBand) {
            b.u8(uint8_t(delta));
        } else if (delta > 0 && band <= kBands) {
            b.u8(uint8_t(kUp + band));
            b.u8(uint8_t(delta - band * kBand));
        } else if (delta < 0 && band <= kBands) {
            b.u8(uint8_t(kDown + band));
            b.u8(uint8_t(-delta - band * kBand));
        } else {
            b.u8(kWord);
            b.u16(uint16_t(int16_t(delta)));
        }
    }
    return b.take();
}

}  // namespace

CompactFont compactFont(const std::vector<uint8_t>& sfnt)
{
    ot::FontFile font(sfnt);
    if (font.table(kHdmx))
        throw EncodeError("the font has an 'hdmx' table, which this MicroType Express encoder does not compact");
    CompactFont out;
    std::vector<uint8_t> glyf = compactGlyphs(font, out);
    std::vector<std::vector<uint8_t>> tables;
    std::vector<ot::SfntDirectoryEntry> entries;
    for (uint32_t tag : font.tableOrder()) {
        std::vector<uint8_t> bytes;
        if (tag == kGlyf)
            bytes = std::move(glyf);  // a font file holds each table once
        else if (tag == kCvt)
            bytes = compactCvt(font.table(tag)->bytes());
        else if (tag != kLoca)
            bytes = font.table(tag)->bytes();
        entries.push_back({tag, ot::tableChecksum(bytes.data(), bytes.size()), bytes.size()});
        tables.push_back(std::move(bytes));
    }
    ot::ByteWriter sfntOut;
    const std::vector<uint32_t> offsets = ot::writeSfntDirectory(sfntOut, ot::FontFile::kTrueTypeVersion, entries);
    for (size_t i = 0; i < tables.size(); ++i) {
        sfntOut.zeros(offsets[i] - sfntOut.size());
        sfntOut.raw(tables[i].data(), tables[i].size());
    }
    sfntOut.padTo4();
    out.font = sfntOut.take();
    // Decoders take an empty block for a damaged one; a block no glyph
    // reads from holds one unused byte instead.
    for (std::vector<uint8_t>* stream : {&out.push, &out.code})
        if (stream->empty())
            stream->push_back(0);
    return out;
}

}  // namespace mtx
