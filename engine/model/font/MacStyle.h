#pragma once

#include <cstdint>
#include <iosfwd>

namespace sx {

// The Mac style word ('head' macStyle, the style codes of Mac font family
// resources) as seven switches; field n holds bit n.
struct MacStyle {
    bool bold = false;      // bit 0
    bool italic = false;    // bit 1
    bool underline = false; // bit 2
    bool outline = false;   // bit 3
    bool shadow = false;    // bit 4
    bool condensed = false; // bit 5
    bool extended = false;  // bit 6

    // Bits 0 to 6 into the switches; higher bits are ignored.
    void setBits(uint16_t value);
    // The 7-bit value of the switches.
    uint16_t bits() const;

    bool operator==(const MacStyle& o) const { return bits() == o.bits(); }
    bool operator!=(const MacStyle& o) const { return !(*this == o); }
    // Orders by the 7-bit value, for style maps and sorted style lists.
    bool operator<(const MacStyle& o) const { return bits() < o.bits(); }

    // The style index of a font family's style-mapping table (0 to 63):
    // bold, italic, outline, shadow, condensed in bits 0 to 4, extended in
    // bit 5 only without condensed; underline is left out.
    int fondIndex() const;
    // The inverse of fondIndex; underline becomes false.
    void setFondIndex(int index);

    // One word and a space for every switch set, in field order ("Bold ",
    // "Italic ", ...); nothing for a plain style.
    std::ostream& print(std::ostream& out) const;
};

} // namespace sx
