#include "engine/model/font/SelectionFlags.h"

#include <initializer_list>

namespace sx {

namespace {

template <class Flags, class Fn>
void forEachFlag(Flags& f, Fn fn)
{
    int bit = 0;
    for (auto* field : {&f.italic, &f.underscore, &f.negative, &f.outlined, &f.strikeout,
                        &f.bold, &f.regular, &f.useTypoMetrics, &f.wws, &f.oblique})
        fn(*field, bit++);
}

} // namespace

void SelectionFlags::setBits(uint16_t value)
{
    forEachFlag(*this, [value](bool& flag, int bit) { flag = (value >> bit) & 1u; });
}

uint16_t SelectionFlags::bits() const
{
    uint16_t value = 0;
    forEachFlag(*this, [&value](const bool& flag, int bit) {
        if (flag)
            value = static_cast<uint16_t>(value | (1u << bit));
    });
    return value;
}

} // namespace sx
