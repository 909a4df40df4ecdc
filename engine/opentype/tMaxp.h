#pragma once

#include "engine/opentype/Table.h"

namespace ot {

// 'maxp': version 0.5 (CFF fonts, numGlyphs only) or 1.0 (TrueType limits).
class tMaxp : public Table {
public:
    static constexpr uint32_t kVersionCff = 0x00005000;
    static constexpr uint32_t kVersionTrueType = 0x00010000;

    explicit tMaxp(FontFile* file = nullptr);

    uint32_t version = kVersionTrueType;
    uint16_t numGlyphs = 0;
    // Version 1.0 only.
    uint16_t maxPoints = 0, maxContours = 0, maxCompositePoints = 0, maxCompositeContours = 0;
    uint16_t maxZones = 2, maxTwilightPoints = 0, maxStorage = 0, maxFunctionDefs = 0;
    uint16_t maxInstructionDefs = 0, maxStackElements = 0, maxSizeOfInstructions = 0;
    uint16_t maxComponentElements = 0, maxComponentDepth = 0;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;
};

}  // namespace ot
