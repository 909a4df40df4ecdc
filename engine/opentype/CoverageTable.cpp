#include "engine/opentype/CoverageTable.h"

#include <algorithm>
#include <numeric>
#include <ostream>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/Stream.h"

namespace otl {

namespace {
struct Range {
    uint16_t start;
    uint16_t end;
};
constexpr uint64_t kMaxCovered = 0x10000;
} // namespace

void readCoverageTable(GlyphIdList& out, ot::Stream& stream, uint32_t offset,
                       const GlyphIndexMap& map)
{
    out.clear();
    stream.seekInput(offset);
    const uint16_t format = stream.readUInt16();
    if (format == 1) {
        const uint16_t count = stream.readUInt16();
        for (uint16_t i = 0; i < count; ++i)
            out.push_back(map.idOfIndex(stream.readUInt16()));
    } else if (format == 2) {
        const uint16_t count = stream.readUInt16();
        std::vector<Range> ranges;
        uint64_t covered = 0;
        for (uint16_t i = 0; i < count; ++i) {
            Range r{stream.readUInt16(), stream.readUInt16()};
            stream.readUInt16();  // startCoverageIndex: implied by the order
            if (r.end >= r.start)
                covered += uint64_t(r.end) - r.start + 1;
            if (covered > kMaxCovered)
                throw ot::Exception(ot::error::kMalformed);
            ranges.push_back(r);
        }
        for (const Range& r : ranges)
            for (uint32_t index = r.start; index <= r.end && r.end >= r.start; ++index)
                out.push_back(map.idOfIndex(static_cast<uint16_t>(index)));
    }
}

void writeCoverageTable(ot::Stream& stream, const std::vector<uint16_t>& indices)
{
    std::vector<uint16_t> glyphs;
    glyphs.reserve(indices.size());
    for (uint16_t index : indices)
        if (glyphs.empty() || glyphs.back() != index)
            glyphs.push_back(index);
    if (glyphs.size() != indices.size())
        sx::logStream() << "Coverage: " << indices.size() - glyphs.size()
                        << " repeated glyphs written once\n";
    if (glyphs.empty()) {
        stream.writeUInt16(2);
        stream.writeUInt16(0);
        return;
    }
    std::vector<Range> runs;
    for (uint16_t index : glyphs) {
        if (runs.empty() || index > runs.back().end + 1)
            runs.push_back({index, index});
        else
            runs.back().end = index;
    }
    if (runs.size() < glyphs.size() / 3) {
        stream.writeUInt16(2);
        stream.writeUInt16(static_cast<uint16_t>(runs.size()));
        uint32_t startCoverageIndex = 0;
        for (const Range& r : runs) {
            stream.writeUInt16(r.start);
            stream.writeUInt16(r.end);
            stream.writeUInt16(static_cast<uint16_t>(startCoverageIndex));
            startCoverageIndex += uint32_t(r.end) - r.start + 1;
        }
    } else {
        stream.writeUInt16(1);
        stream.writeUInt16(static_cast<uint16_t>(glyphs.size()));
        for (uint16_t index : glyphs)
            stream.writeUInt16(index);
    }
}

std::vector<size_t> sortOrderByGlyphIndex(const std::vector<uint16_t>& indices)
{
    std::vector<size_t> order(indices.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return indices[a] < indices[b]; });
    return order;
}

std::vector<size_t> uniqueOrderByGlyphIndex(const std::vector<uint16_t>& indices, size_t* dropped)
{
    std::vector<size_t> order = sortOrderByGlyphIndex(indices);
    const size_t before = order.size();
    order.erase(std::unique(order.begin(), order.end(),
                            [&](size_t a, size_t b) { return indices[a] == indices[b]; }),
                order.end());
    if (dropped)
        *dropped = before - order.size();
    return order;
}

} // namespace otl
