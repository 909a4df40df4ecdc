#include "engine/opentype/DeviceTable.h"

#include <map>
#include <ostream>
#include <vector>

#include "engine/opentype/Stream.h"

namespace otl {

namespace {

constexpr uint16_t kVariationIndexFormat = 0x8000;

// The deltas by size, a later entry for one size replacing an earlier one.
std::map<uint16_t, int8_t> resolved(const std::list<DeviceDelta>& deltas)
{
    std::map<uint16_t, int8_t> bySize;
    for (const DeviceDelta& d : deltas)
        bySize[d.size] = d.delta;
    return bySize;
}

} // namespace

bool DeviceTable::read(ot::Stream& stream, uint32_t offset)
{
    stream.seekInput(offset);
    const uint16_t startSize = stream.readUInt16();
    const uint16_t endSize = stream.readUInt16();
    const uint16_t format = stream.readUInt16();
    if (format == kVariationIndexFormat) {
        deltaSetOuterIndex = startSize;
        deltaSetInnerIndex = endSize;
        return true;
    }
    if (format < 1 || format > 3)
        return false;
    if (int32_t(endSize) < int32_t(startSize) - 1)
        return false;  // malformed: a range that ends before it starts
    const int width = 1 << format;  // 2, 4 or 8 bits
    const int perWord = 16 / width;
    const uint32_t signBit = 1u << (width - 1);
    const uint32_t mask = (1u << width) - 1;
    uint32_t size = startSize;
    while (size <= endSize) {
        const uint16_t word = stream.readUInt16();
        for (int field = 0; field < perWord && size <= endSize; ++field, ++size) {
            const uint32_t bits = (word >> (16 - width * (field + 1))) & mask;
            const int32_t value = int32_t(bits ^ signBit) - int32_t(signBit);
            deltas.push_back({static_cast<uint16_t>(size), static_cast<int8_t>(value)});
        }
    }
    return true;
}

void DeviceTable::write(ot::Stream& stream) const
{
    if (isVariationIndex()) {
        stream.writeUInt16(static_cast<uint16_t>(deltaSetOuterIndex));
        stream.writeUInt16(static_cast<uint16_t>(deltaSetInnerIndex));
        stream.writeUInt16(kVariationIndexFormat);
        return;
    }
    const std::map<uint16_t, int8_t> bySize = resolved(deltas);
    if (bySize.empty()) {
        // No size range can be derived: an empty range that reads back empty.
        stream.writeUInt16(1);
        stream.writeUInt16(0);
        stream.writeUInt16(1);
        return;
    }
    int format = 1;
    for (const DeviceDelta& d : deltas) {
        if (d.delta < -8 || d.delta > 7) {
            format = 3;
            break;
        }
        if (d.delta < -2 || d.delta > 1)
            format = 2;
    }
    const uint16_t startSize = bySize.begin()->first;
    const uint16_t endSize = bySize.rbegin()->first;
    std::vector<int8_t> row(size_t(endSize) - startSize + 1, 0);
    for (const auto& entry : bySize)
        row[entry.first - startSize] = entry.second;
    stream.writeUInt16(startSize);
    stream.writeUInt16(endSize);
    stream.writeUInt16(static_cast<uint16_t>(format));
    const int width = 1 << format;
    const int perWord = 16 / width;
    const uint32_t mask = (1u << width) - 1;
    for (size_t i = 0; i < row.size(); i += perWord) {
        uint32_t word = 0;
        for (int field = 0; field < perWord; ++field) {
            const uint32_t bits = i + field < row.size() ? uint32_t(row[i + field]) & mask : 0;
            word = (word << width) | bits;
        }
        stream.writeUInt16(static_cast<uint16_t>(word));
    }
}

bool DeviceTable::operator!=(const DeviceTable& other) const
{
    if (isVariationIndex() != other.isVariationIndex())
        return true;
    if (isVariationIndex())
        return deltaSetOuterIndex != other.deltaSetOuterIndex
               || deltaSetInnerIndex != other.deltaSetInnerIndex;
    if (deltas.size() != other.deltas.size())
        return true;
    auto it = other.deltas.begin();
    for (const DeviceDelta& d : deltas) {
        if (d.size != it->size || d.delta != it->delta)
            return true;
        ++it;
    }
    return false;
}

void DeviceTable::writeFea(std::ostream& out) const
{
    const std::map<uint16_t, int8_t> bySize = resolved(deltas);
    if (isVariationIndex() || bySize.empty()) {
        out << "<device NULL>";
        return;
    }
    out << "<device";
    bool first = true;
    for (const auto& entry : bySize) {
        out << (first ? " " : ", ") << entry.first << ' ' << int(entry.second);
        first = false;
    }
    out << '>';
}

void writeFeaDevice(std::ostream& out, const DeviceTable* table)
{
    if (table)
        table->writeFea(out);
    else
        out << "<device NULL>";
}

bool anyDeltaDevice(std::initializer_list<const DeviceTable*> tables)
{
    for (const DeviceTable* t : tables)
        if (t && !t->isVariationIndex() && !t->deltas.empty())
            return true;
    return false;
}

} // namespace otl
