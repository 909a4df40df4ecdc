#pragma once

#include <cstdint>

namespace ot {

// Base of everything named by a four-byte OpenType tag: sfnt tables and the
// scripts, languages and features of the layout model. The tag holds the four
// characters in memory order (the first in the lowest address), the way they
// stand in a font file.
class TagObject {
public:
    TagObject() = default;
    explicit TagObject(uint32_t t) : tag(t) {}
    virtual ~TagObject();

    uint32_t tag = 0;
};

}  // namespace ot
