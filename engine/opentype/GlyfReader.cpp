#include "engine/opentype/GlyfReader.h"

#include "engine/model/glyph/TrueTypeData.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyfFlags.h"

namespace ot {

namespace {

using namespace glyfflags;

double f2dot14(ByteReader& in)
{
    return double(in.i16()) / 16384.0;
}

// One coordinate list of a simple glyph: deltas by the short and same flags.
void readCoordinates(ByteReader& in, std::vector<sx::TrueTypePoint>& points, uint8_t shortFlag, uint8_t sameFlag,
                     bool isX)
{
    int32_t value = 0;
    for (sx::TrueTypePoint& p : points) {
        const uint8_t flag = p.flag;
        if (flag & shortFlag) {
            const int32_t delta = in.u8();
            value += (flag & sameFlag) ? delta : -delta;
        } else if (!(flag & sameFlag)) {
            value += in.i16();
        }
        (isX ? p.x : p.y) = int16_t(value);
    }
}

}  // namespace

GlyfReader::GlyfReader(const uint8_t* loca, size_t locaSize, const uint8_t* glyf, size_t glyfSize,
                       uint16_t numGlyphs, bool longOffsets)
    : glyf_(glyf), numGlyphs_(numGlyphs)
{
    ByteReader in(loca, locaSize);
    const uint64_t count = uint64_t(numGlyphs) + 1;
    in.require(0, count * (longOffsets ? 4 : 2));
    offsets_.resize(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t offset = longOffsets ? in.u32() : uint32_t(in.u16()) * 2;
        if ((i > 0 && offset < offsets_[i - 1]) || offset > glyfSize)
            throw Exception(error::kMalformed);
        offsets_[i] = offset;
    }
}

void GlyfReader::read(uint16_t i, sx::TrueTypeData& out, std::vector<GlyfComponent>& components) const
{
    out.reset(true);
    components.clear();
    if (i >= numGlyphs_)
        throw Exception(error::kMalformed);
    const size_t size = glyphLength(i);
    if (size == 0)
        return;
    ByteReader header(glyf_ + offsets_[i], size);
    const int16_t contours = header.i16();
    out.xMin = header.i16();
    out.yMin = header.i16();
    out.xMax = header.i16();
    out.yMax = header.i16();
    if (contours >= 0)
        readSimple(glyf_ + offsets_[i], size, contours, out);
    else
        readComposite(glyf_ + offsets_[i], size, out, components);
}

void GlyfReader::readSimple(const uint8_t* data, size_t size, int16_t contours, sx::TrueTypeData& out) const
{
    ByteReader in(data, size);
    in.seek(10);
    if (contours == 0)
        return;
    out.endpoint.resize(size_t(contours));
    for (int16_t c = 0; c < contours; ++c) {
        out.endpoint[size_t(c)] = in.u16();
        if (c > 0 && out.endpoint[size_t(c)] <= out.endpoint[size_t(c) - 1])
            throw Exception(error::kMalformed);
    }
    const uint16_t instructionLength = in.u16();
    const uint8_t* instructions = in.bytes(instructionLength);
    out.instructions.assign(instructions, instructions + instructionLength);

    // At most 65,536 points: the last endpoint is a 16-bit number.
    const size_t pointCount = size_t(out.endpoint.back()) + 1;
    out.points.resize(pointCount);
    for (size_t p = 0; p < pointCount;) {
        const uint8_t flag = in.u8();
        size_t repeat = (flag & kRepeat) ? size_t(in.u8()) + 1 : 1;
        if (repeat > pointCount - p)
            throw Exception(error::kMalformed);
        while (repeat--)
            out.points[p++].flag = flag;
    }
    readCoordinates(in, out.points, kXShort, kXSame, true);
    readCoordinates(in, out.points, kYShort, kYSame, false);
    for (sx::TrueTypePoint& p : out.points)
        p.flag &= kOnCurve;
    out.outlineState = 1;
}

void GlyfReader::readComposite(const uint8_t* data, size_t size, sx::TrueTypeData& out,
                               std::vector<GlyfComponent>& components) const
{
    ByteReader in(data, size);
    in.seek(10);
    uint16_t flags = 0;
    do {
        GlyfComponent c;
        flags = in.u16();
        c.flags = flags;
        c.glyph = in.u16();
        if (c.glyph >= numGlyphs_)
            throw Exception(error::kMalformed);
        c.pointMatching = !(flags & kArgsAreXY);
        if (flags & kArgsAreWords) {
            c.arg1 = c.pointMatching ? int32_t(in.u16()) : int32_t(in.i16());
            c.arg2 = c.pointMatching ? int32_t(in.u16()) : int32_t(in.i16());
        } else {
            c.arg1 = c.pointMatching ? int32_t(in.u8()) : int32_t(int8_t(in.u8()));
            c.arg2 = c.pointMatching ? int32_t(in.u8()) : int32_t(int8_t(in.u8()));
        }
        if (flags & kHaveScale) {
            c.matrix.xScale = c.matrix.yScale = f2dot14(in);
        } else if (flags & kXYScale) {
            c.matrix.xScale = f2dot14(in);
            c.matrix.yScale = f2dot14(in);
        } else if (flags & kTwoByTwo) {
            c.matrix.xScale = f2dot14(in);
            c.matrix.xyScale = f2dot14(in);
            c.matrix.yxScale = f2dot14(in);
            c.matrix.yScale = f2dot14(in);
        }
        if (!c.pointMatching) {
            c.matrix.xOffset = c.arg1;
            c.matrix.yOffset = c.arg2;
        }
        c.useMyMetrics = (flags & kUseMyMetrics) != 0;
        components.push_back(c);
    } while (flags & kMoreComponents);
    if (flags & kHaveInstructions) {
        const uint16_t length = in.u16();
        const uint8_t* instructions = in.bytes(length);
        out.instructions.assign(instructions, instructions + length);
    }
}

}  // namespace ot
