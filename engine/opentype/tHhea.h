#pragma once

#include "engine/opentype/Table.h"

namespace ot {

// 'hhea': horizontal header, 36 bytes.
class tHhea : public Table {
public:
    explicit tHhea(FontFile* file = nullptr);

    uint32_t version = 0x00010000;
    int16_t ascender = 0, descender = 0, lineGap = 0;
    uint16_t advanceWidthMax = 0;
    int16_t minLeftSideBearing = 0, minRightSideBearing = 0, xMaxExtent = 0;
    int16_t caretSlopeRise = 1, caretSlopeRun = 0, caretOffset = 0;
    int16_t metricDataFormat = 0;
    uint16_t numberOfHMetrics = 0;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;
};

}  // namespace ot
