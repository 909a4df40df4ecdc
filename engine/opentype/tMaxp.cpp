#include "engine/opentype/tMaxp.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/TableTags.h"

namespace ot {

tMaxp::tMaxp(FontFile* file) : Table(tags::maxp, file) {}

void tMaxp::decode(ByteReader& in)
{
    version = in.u32();
    numGlyphs = in.u16();
    if (version == kVersionCff)
        return;
    if (version != kVersionTrueType)
        throw Exception(error::kUnsupported);
    for (uint16_t* field : {&maxPoints, &maxContours, &maxCompositePoints, &maxCompositeContours, &maxZones,
                            &maxTwilightPoints, &maxStorage, &maxFunctionDefs, &maxInstructionDefs,
                            &maxStackElements, &maxSizeOfInstructions, &maxComponentElements, &maxComponentDepth})
        *field = in.u16();
}

void tMaxp::encode(ByteWriter& out) const
{
    out.u32(version);
    out.u16(numGlyphs);
    if (version == kVersionCff)
        return;
    for (uint16_t field : {maxPoints, maxContours, maxCompositePoints, maxCompositeContours, maxZones,
                           maxTwilightPoints, maxStorage, maxFunctionDefs, maxInstructionDefs, maxStackElements,
                           maxSizeOfInstructions, maxComponentElements, maxComponentDepth})
        out.u16(field);
}

}  // namespace ot
