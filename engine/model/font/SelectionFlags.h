#pragma once

#include <cstdint>

namespace sx {

// The OS/2 fsSelection word as ten switches; field n holds bit n.
struct SelectionFlags {
    bool italic = false;        // bit 0
    bool underscore = false;    // bit 1
    bool negative = false;      // bit 2
    bool outlined = false;      // bit 3
    bool strikeout = false;     // bit 4
    bool bold = false;          // bit 5
    bool regular = false;       // bit 6
    bool useTypoMetrics = true; // bit 7
    bool wws = false;           // bit 8
    bool oblique = false;       // bit 9

    SelectionFlags() = default;
    explicit SelectionFlags(uint16_t bits_) { setBits(bits_); }

    // Bits 0 to 9 into the switches; bits 10 to 15 are ignored.
    void setBits(uint16_t value);
    // Bits 0 to 9 from the switches, bits 10 to 15 zero.
    uint16_t bits() const;
};

// OS/2 values of an engine style. Only the parts the engine object model uses
// so far; the table reader and writer extend it.
struct OS2Record {
    SelectionFlags selection;
    // A pair carried with the record; (2, 0) by default.
    int32_t pairFirst = 2;
    int32_t pairSecond = 0;
};

} // namespace sx
