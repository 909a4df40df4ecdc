#include "engine/opentype/layout/SubtableIO.h"

#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/Stream.h"

namespace otl::ot_bin_layout {

void readCoverage(GlyphIdList& out, ot::Stream& stream, uint32_t position, const GlyphIndexMap& map,
                  ReaderContext& context)
{
    readCoverageTable(out, stream, position, map);
    context.charge(out.size());
}

void readGlyphs(GlyphIdList& out, ot::Stream& stream, uint32_t count, const GlyphIndexMap& map,
                ReaderContext& context)
{
    context.charge(count);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(map.idOfIndex(stream.readUInt16()));
}

std::vector<uint16_t> indicesOf(const GlyphIdList& ids, const GlyphIndexMap& map)
{
    std::vector<uint16_t> out;
    out.reserve(ids.size());
    for (uint32_t id : ids)
        out.push_back(map.indexOfId(id));
    return out;
}

uint16_t count16(size_t n)
{
    if (n > 0xFFFF)
        throw SubtableOffsetException(1);
    return uint16_t(n);
}

void writeCoverageOf(ot::Stream& stream, const std::vector<uint16_t>& indices,
                     const std::vector<size_t>& order)
{
    std::vector<uint16_t> sorted;
    sorted.reserve(order.size());
    for (size_t i : order)
        sorted.push_back(indices[i]);
    writeCoverageTable(stream, sorted);
}

void requireCount(bool agrees)
{
    if (!agrees)
        throw ot::Exception(layout_error::kBadCount);
}

} // namespace otl::ot_bin_layout
