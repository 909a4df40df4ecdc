#pragma once

#include <array>
#include <cstdint>

namespace sx {

// The fields of an OpenType 'PCLT' table that a style carries, in table
// order; absent until a reader fills it.
struct PcltRecord {
    bool absent = true;
    uint32_t fontNumber = 0;
    uint16_t pitch = 0;
    uint16_t xHeight = 0;
    uint16_t style = 0;
    uint16_t typeFamily = 0;
    uint16_t capHeight = 0;
    uint16_t symbolSet = 0;
    std::array<uint8_t, 16> typeface{};
    std::array<uint8_t, 8> characterComplement{};
    std::array<uint8_t, 6> fileName{};
    int8_t strokeWeight = 0;
    int8_t widthType = 0;
    uint8_t serifStyle = 0;
};

}  // namespace sx
