#pragma once
// Small helpers of the layout model tests: glyph ids by name, and table
// bytes as 16-bit words.

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/opentype/Coverage.h"
#include "engine/opentype/GPosValue.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/ItemVariationStore.h"
#include "engine/opentype/Stream.h"

namespace layouttest {

inline uint32_t gid(const std::string& name) { return otl::GlyphNameTable::idOf(name); }

inline otl::GlyphIdList ids(std::initializer_list<const char*> names)
{
    otl::GlyphIdList out;
    for (const char* n : names)
        out.push_back(gid(n));
    return out;
}

// The names of the ids joined by " ".
inline std::string namesOf(const otl::GlyphIdList& list)
{
    std::string out;
    for (uint32_t id : list)
        out += (out.empty() ? "" : " ") + otl::GlyphNameTable::nameOf(id);
    return out;
}

inline std::string bytesOf(std::initializer_list<uint16_t> words)
{
    std::string out;
    for (uint16_t w : words) {
        out += static_cast<char>(w >> 8);
        out += static_cast<char>(w & 0xFF);
    }
    return out;
}

inline std::vector<uint16_t> wordsOf(const std::string& bytes)
{
    std::vector<uint16_t> out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<uint16_t>((uint8_t(bytes[i]) << 8) | uint8_t(bytes[i + 1])));
    return out;
}

// An output stream and the words written to it.
struct Output {
    std::stringstream buffer;
    ot::Stream stream{nullptr, &buffer};
    std::vector<uint16_t> words() const { return wordsOf(buffer.str()); }
};

// An input stream over the given words.
struct Input {
    explicit Input(const std::string& bytes) : buffer(bytes) {}
    std::istringstream buffer;
    ot::Stream stream{&buffer, nullptr};
};

// A value record of the four adjustments.
inline otl::GPosValue value(int16_t xPla, int16_t yPla, int16_t xAdv, int16_t yAdv)
{
    otl::GPosValue v;
    v.xPlacement = xPla;
    v.yPlacement = yPla;
    v.xAdvance = xAdv;
    v.yAdvance = yAdv;
    return v;
}

// A store over one axis with one region peaking at 1 and one item: the
// delta at outer and inner index 0.
inline ot::ItemVariationStore oneDeltaStore(int32_t delta)
{
    ot::ItemVariationStore store;
    store.axisCount = 1;
    store.regions.push_back({{0, 1, 1}});
    store.data.emplace_back();
    store.data[0].itemCount = 1;
    store.data[0].regionIndexes = {0};
    store.data[0].deltas = {delta};
    return store;
}

} // namespace layouttest
