#include "engine/opentype/ItemVariationStore.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"

#include <cmath>

namespace ot {

namespace {

double f2dot14(uint16_t v)
{
    return int16_t(v) / 16384.0;
}

ItemVariationStore::Data readData(ByteReader in)
{
    ItemVariationStore::Data d;
    d.itemCount = in.u16();
    uint16_t wordField = in.u16();
    uint16_t regionCount = in.u16();
    const bool longWords = wordField & 0x8000;
    const uint32_t wordCount = wordField & 0x7FFF;
    in.require(in.position(), uint64_t(regionCount) * 2);
    d.regionIndexes.resize(regionCount);
    for (uint16_t& r : d.regionIndexes)
        r = in.u16();
    if (wordCount > regionCount) {
        // Delta sizes that cannot be: keep the subtable empty, so every
        // lookup into it answers 0.
        d.itemCount = 0;
        d.regionIndexes.clear();
        return d;
    }
    const uint32_t wide = longWords ? 4 : 2, narrow = longWords ? 2 : 1;
    const uint64_t rowSize = uint64_t(wordCount) * wide + uint64_t(regionCount - wordCount) * narrow;
    in.require(in.position(), rowSize * d.itemCount);
    d.deltas.resize(size_t(d.itemCount) * regionCount);
    size_t k = 0;
    for (uint32_t item = 0; item < d.itemCount; ++item) {
        for (uint32_t r = 0; r < regionCount; ++r) {
            int32_t v;
            if (r < wordCount)
                v = longWords ? in.i32() : in.i16();
            else
                v = longWords ? int32_t(in.i16()) : int32_t(int8_t(in.u8()));
            d.deltas[k++] = v;
        }
    }
    return d;
}

}  // namespace

void ItemVariationStore::read(ByteReader in)
{
    regions.clear();
    data.clear();
    format = in.u16();
    if (format != 1)
        throw Exception(error::kUnsupported);
    uint32_t regionListOffset = in.u32();
    uint16_t dataCount = in.u16();
    in.require(in.position(), uint64_t(dataCount) * 4);
    std::vector<uint32_t> dataOffsets(dataCount);
    for (uint32_t& o : dataOffsets)
        o = in.u32();

    ByteReader list = in.from(regionListOffset);
    axisCount = list.u16();
    uint16_t regionCount = list.u16();
    list.require(4, uint64_t(regionCount) * axisCount * 6);
    regions.resize(regionCount);
    for (Region& region : regions) {
        region.resize(axisCount);
        for (AxisRange& a : region) {
            a.start = f2dot14(list.u16());
            a.peak = f2dot14(list.u16());
            a.end = f2dot14(list.u16());
        }
    }
    // Subtables may be shared (compilers merge equal ones), but each delta
    // takes at least a byte of the store, so more deltas than a small
    // multiple of its size can only come from offsets made to multiply it.
    const uint64_t budget = 8 * uint64_t(in.size());
    uint64_t deltaCount = 0;
    data.reserve(dataCount);
    for (uint32_t o : dataOffsets) {
        data.push_back(readData(in.from(o)));
        deltaCount += data.back().deltas.size();
        if (deltaCount > budget)
            throw Exception(error::kMalformed);
    }
}

void ItemVariationStore::read(Stream& in, uint64_t position)
{
    in.seekInput(position);
    std::vector<uint8_t> bytes = in.readBytes(0);
    read(ByteReader(bytes.data(), bytes.size()));
}

double ItemVariationStore::regionScalar(const Region& region, const std::vector<double>& location)
{
    double scalar = 1.0;
    for (size_t i = 0; i < region.size() && i < location.size(); ++i) {
        const AxisRange& a = region[i];
        const double v = location[i];
        if (a.peak == 0 || a.start > a.peak || a.peak > a.end || (a.start < 0 && a.end > 0) || v == a.peak)
            continue;
        if (v <= a.start || v >= a.end)
            return 0.0;
        scalar *= v < a.peak ? (v - a.start) / (a.peak - a.start) : (a.end - v) / (a.end - a.peak);
    }
    return scalar;
}

double ItemVariationStore::deltaExact(const std::vector<double>& location, uint32_t outer, uint32_t inner) const
{
    if (location.size() != axisCount || outer >= data.size())
        return 0.0;
    const Data& d = data[outer];
    const size_t perItem = d.regionIndexes.size();
    if (inner >= d.itemCount || d.deltas.size() < (size_t(inner) + 1) * perItem)
        return 0.0;
    double sum = 0.0;
    for (size_t r = 0; r < perItem; ++r) {
        uint16_t regionIndex = d.regionIndexes[r];
        if (regionIndex >= regions.size())
            return 0.0;
        double scalar = regionScalar(regions[regionIndex], location);
        sum += scalar * d.deltas[size_t(inner) * perItem + r];
    }
    return sum;
}

double ItemVariationStore::delta(const std::vector<double>& location, uint32_t outer, uint32_t inner) const
{
    return std::round(deltaExact(location, outer, inner));  // halves away from zero
}

}  // namespace ot
