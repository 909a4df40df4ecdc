#include "engine/opentype/tHhea.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/TableTags.h"

namespace ot {

tHhea::tHhea(FontFile* file) : Table(tags::hhea, file) {}

void tHhea::decode(ByteReader& in)
{
    in.require(0, 36);
    version = in.u32();
    ascender = in.i16();
    descender = in.i16();
    lineGap = in.i16();
    advanceWidthMax = in.u16();
    minLeftSideBearing = in.i16();
    minRightSideBearing = in.i16();
    xMaxExtent = in.i16();
    caretSlopeRise = in.i16();
    caretSlopeRun = in.i16();
    caretOffset = in.i16();
    in.skip(8);  // reserved
    metricDataFormat = in.i16();
    numberOfHMetrics = in.u16();
}

void tHhea::encode(ByteWriter& out) const
{
    out.u32(version);
    out.i16(ascender);
    out.i16(descender);
    out.i16(lineGap);
    out.u16(advanceWidthMax);
    out.i16(minLeftSideBearing);
    out.i16(minRightSideBearing);
    out.i16(xMaxExtent);
    out.i16(caretSlopeRise);
    out.i16(caretSlopeRun);
    out.i16(caretOffset);
    out.zeros(8);
    out.i16(metricDataFormat);
    out.u16(numberOfHMetrics);
}

}  // namespace ot
