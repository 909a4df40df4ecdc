#pragma once

#include "engine/opentype/Table.h"

namespace ot {

// 'head': font header. 54 bytes, magic 0x5F0F3CF5.
class tHead : public Table {
public:
    static constexpr uint32_t kMagic = 0x5F0F3CF5;
    static constexpr size_t kSize = 54;

    explicit tHead(FontFile* file = nullptr);

    uint32_t version = 0x00010000;       // Fixed 1.0
    uint32_t fontRevision = 0x00010000;  // Fixed
    uint32_t checkSumAdjustment = 0;     // set by the container on writing
    uint16_t flags = 0;
    uint16_t unitsPerEm = 1000;
    int64_t created = 0;                 // seconds since 1904-01-01
    int64_t modified = 0;
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint16_t macStyle = 0;
    uint16_t lowestRecPPEM = 8;
    int16_t fontDirectionHint = 2;
    int16_t indexToLocFormat = 0;        // 0 short, 1 long offsets
    int16_t glyphDataFormat = 0;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;
};

}  // namespace ot
