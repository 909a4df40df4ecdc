#include "engine/opentype/tHmtx.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tMaxp.h"

namespace ot {

tHmtx::tHmtx(FontFile* file) : Table(tags::hmtx, file) {}

void tHmtx::setCounts(uint16_t numberOfHMetrics, uint16_t numGlyphs)
{
    numberOfHMetrics_ = numberOfHMetrics;
    numGlyphs_ = numGlyphs;
}

void tHmtx::decode(ByteReader& in)
{
    uint32_t metrics = 0;
    uint32_t glyphs = 0;
    if (numberOfHMetrics_ >= 0) {
        metrics = uint32_t(numberOfHMetrics_);
        glyphs = uint32_t(numGlyphs_);
    } else {
        tHhea* hhea = file ? file->loaded<tHhea>(tags::hhea) : nullptr;
        tMaxp* maxp = file ? file->loaded<tMaxp>(tags::maxp) : nullptr;
        if (!hhea || !maxp)
            throw Exception(error::kMissingTable);
        metrics = hhea->numberOfHMetrics;
        glyphs = maxp->numGlyphs;
    }
    if (metrics == 0 || metrics > glyphs)
        throw Exception(error::kMalformed);
    in.require(0, uint64_t(metrics) * 4 + uint64_t(glyphs - metrics) * 2);

    advances.assign(glyphs, 0);
    leftSideBearings.assign(glyphs, 0);
    for (uint32_t i = 0; i < metrics; ++i) {
        advances[i] = in.u16();
        leftSideBearings[i] = in.i16();
    }
    for (uint32_t i = metrics; i < glyphs; ++i) {
        advances[i] = advances[metrics - 1];
        leftSideBearings[i] = in.i16();
    }
    readMetrics_ = metrics;
}

uint16_t tHmtx::metricsCount() const
{
    size_t n = advances.size();
    while (n > 1 && advances[n - 1] == advances[n - 2])
        --n;
    return uint16_t(n);
}

uint16_t tHmtx::encodedMetricsCount() const
{
    const uint16_t least = metricsCount();
    if (readMetrics_ >= least && readMetrics_ <= advances.size())
        return uint16_t(readMetrics_);
    return least;
}

void tHmtx::update()
{
    if (tHhea* hhea = file ? file->loaded<tHhea>(tags::hhea) : nullptr)
        hhea->numberOfHMetrics = encodedMetricsCount();
    Table::update();
}

void tHmtx::encode(ByteWriter& out) const
{
    const size_t metrics = encodedMetricsCount();
    for (size_t i = 0; i < advances.size(); ++i) {
        int16_t lsb = i < leftSideBearings.size() ? leftSideBearings[i] : 0;
        if (i < metrics)
            out.u16(advances[i]);
        out.i16(lsb);
    }
}

}  // namespace ot
