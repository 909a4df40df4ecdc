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

    // The smallest numberOfHMetrics the advances allow: trailing glyphs
    // with the last advance share it, as the format allows.
    uint16_t metricsCount() const;
    // The numberOfHMetrics the encoding uses: the count the table was read
    // with while the advances still allow it (so 'hhea' stays right and an
    // unchanged table encodes to its own bytes), else metricsCount().
    uint16_t encodedMetricsCount() const;

    // Gives the owning file's 'hhea' the count the encoding uses.
    void update() override;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;

private:
    int32_t numberOfHMetrics_ = -1;  // -1: take from the file
    int32_t numGlyphs_ = -1;
    uint32_t readMetrics_ = 0;  // the count of the last decode, 0 for none
};

}  // namespace ot
