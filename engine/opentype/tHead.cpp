#include "engine/opentype/tHead.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/TableTags.h"

namespace ot {

tHead::tHead(FontFile* file) : Table(tags::head, file) {}

void tHead::decode(ByteReader& in)
{
    in.require(0, kSize);
    version = in.u32();
    fontRevision = in.u32();
    checkSumAdjustment = in.u32();
    if (in.u32() != kMagic)
        throw Exception(error::kBadMagic);
    flags = in.u16();
    unitsPerEm = in.u16();
    created = in.i64();
    modified = in.i64();
    xMin = in.i16();
    yMin = in.i16();
    xMax = in.i16();
    yMax = in.i16();
    macStyle = in.u16();
    lowestRecPPEM = in.u16();
    fontDirectionHint = in.i16();
    indexToLocFormat = in.i16();
    glyphDataFormat = in.i16();
    if (indexToLocFormat != 0 && indexToLocFormat != 1)
        throw Exception(error::kMalformed);
}

void tHead::encode(ByteWriter& out) const
{
    out.u32(version);
    out.u32(fontRevision);
    out.u32(checkSumAdjustment);
    out.u32(kMagic);
    out.u16(flags);
    out.u16(unitsPerEm);
    out.i64(created);
    out.i64(modified);
    out.i16(xMin);
    out.i16(yMin);
    out.i16(xMax);
    out.i16(yMax);
    out.u16(macStyle);
    out.u16(lowestRecPPEM);
    out.i16(fontDirectionHint);
    out.i16(indexToLocFormat);
    out.i16(glyphDataFormat);
}

}  // namespace ot
