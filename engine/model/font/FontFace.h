#pragma once
// A font and its style as one face, as readers return them and the package
// and exporters take them. The serial number identifies the face to the
// scripting layer.

#include <cstdint>

namespace sx {

class Font;
class Style;

struct FontFace {
    Style* style = nullptr;  // one reference held
    Font* font = nullptr;    // one reference held
    int32_t serial = 0;

    // Retains both (when not null) and takes the next serial; a font paired
    // with a style builds its layout model for that style.
    FontFace(Style* style, Font* font);
    FontFace(const FontFace& other);
    FontFace& operator=(const FontFace& other);
    ~FontFace();

    // Takes the next serial.
    int32_t renumber();

    // The serial the next face will take.
    static int32_t peekNextSerial();
};

} // namespace sx
