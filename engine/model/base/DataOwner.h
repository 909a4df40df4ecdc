#pragma once

#include <cstdint>

namespace sx {

// Whoever holds a glyph on behalf of a script (the scripting layer's data
// owner). Its identifier value tells glyph references of different holders
// apart (see glyphKey).
class DataOwner {
public:
    virtual ~DataOwner() = default;
    virtual int32_t identifier() const = 0;
};

} // namespace sx
