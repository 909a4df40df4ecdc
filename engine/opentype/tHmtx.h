#pragma once

#include "engine/opentype/Table.h"

#include <vector>

namespace ot {

// 'hmtx': advance width and left side bearing per glyph. Its layout depends
// on hhea.numberOfHMetrics and maxp.numGlyphs: set them with setCounts()
// before reading bytes alone; read from a font file it takes them from the
// file's 'hhea' and 'maxp' tables.
class tHmtx : public Table {
public:
    explicit tHmtx(FontFile* file = nullptr);

    void setCounts(uint16_t numberOfHMetrics, uint16_t numGlyphs);

    // One entry per glyph (numGlyphs).
    std::vector<uint16_t> advances;
    std::vector<int16_t> leftSideBearings;

    // The numberOfHMetrics the encoding uses: trailing glyphs with the last
    // advance share it, as the format allows.
    uint16_t metricsCount() const;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;

private:
    int32_t numberOfHMetrics_ = -1;  // -1: take from the file
    int32_t numGlyphs_ = -1;
};

}  // namespace ot
