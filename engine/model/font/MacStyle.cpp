#include "engine/model/font/MacStyle.h"

#include <ostream>

namespace sx {

namespace {

template <class Style, class Fn>
void forEachSwitch(Style& s, Fn fn)
{
    int bit = 0;
    for (auto* field : {&s.bold, &s.italic, &s.underline, &s.outline, &s.shadow, &s.condensed, &s.extended})
        fn(*field, bit++);
}

} // namespace

void MacStyle::setBits(uint16_t value)
{
    forEachSwitch(*this, [value](bool& flag, int bit) { flag = (value >> bit) & 1u; });
}

uint16_t MacStyle::bits() const
{
    unsigned value = 0;
    forEachSwitch(*this, [&value](const bool& flag, int bit) { value |= unsigned(flag) << bit; });
    return uint16_t(value);
}

int MacStyle::fondIndex() const
{
    return (bold ? 1 : 0) | (italic ? 2 : 0) | (outline ? 4 : 0) | (shadow ? 8 : 0) | (condensed ? 16 : 0) |
           (extended && !condensed ? 32 : 0);
}

void MacStyle::setFondIndex(int index)
{
    bold = index & 1;
    italic = index & 2;
    underline = false;
    outline = index & 4;
    shadow = index & 8;
    condensed = index & 16;
    extended = index & 32;
}

std::ostream& MacStyle::print(std::ostream& out) const
{
    static const char* const kWords[7] = {"Bold ", "Italic ", "Underline ", "Outline ",
                                          "Shadow ", "Condensed ", "Extended "};
    forEachSwitch(*this, [&out](const bool& flag, int bit) {
        if (flag)
            out << kWords[bit];
    });
    return out;
}

} // namespace sx
