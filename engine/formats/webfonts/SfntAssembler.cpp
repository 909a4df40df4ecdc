#include "engine/formats/webfonts/SfntAssembler.h"

#include <algorithm>

namespace webfonts {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

}  // namespace

void SfntAssembler::add(uint32_t tag, std::vector<uint8_t> bytes, uint32_t checksum)
{
    tables_.push_back({tag, checksum, std::move(bytes)});
}

std::vector<uint8_t> SfntAssembler::assemble() const
{
    const uint32_t count = uint32_t(tables_.size());
    uint32_t entrySelector = 0;
    while ((2u << entrySelector) <= count)
        ++entrySelector;
    const uint32_t searchRange = (1u << entrySelector) * 16;

    size_t total = 12 + 16 * size_t(count);
    for (const Table& t : tables_)
        total += (t.bytes.size() + 3) & ~size_t(3);
    std::vector<uint8_t> out;
    out.reserve(total);
    put32(out, flavor_);
    put16(out, count);
    put16(out, searchRange);
    put16(out, entrySelector);
    put16(out, count * 16 - searchRange);

    std::vector<size_t> order(tables_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return tables_[a].tag < tables_[b].tag; });
    std::vector<uint32_t> offsets(tables_.size());
    size_t offset = 12 + 16 * size_t(count);
    for (size_t i = 0; i < tables_.size(); ++i) {
        offsets[i] = uint32_t(offset);
        offset += (tables_[i].bytes.size() + 3) & ~size_t(3);
    }
    for (size_t i : order) {
        put32(out, tables_[i].tag);
        put32(out, tables_[i].checksum);
        put32(out, offsets[i]);
        put32(out, uint32_t(tables_[i].bytes.size()));
    }
    for (const Table& t : tables_) {
        out.insert(out.end(), t.bytes.begin(), t.bytes.end());
        out.resize((out.size() + 3) & ~size_t(3), 0);
    }
    return out;
}

}  // namespace webfonts
