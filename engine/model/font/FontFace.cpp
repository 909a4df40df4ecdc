#include "engine/model/font/FontFace.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"

namespace sx {

namespace {

// Process-wide and unguarded: faces are created on one thread at a time.
int32_t nextSerial = 0;

} // namespace

FontFace::FontFace(Style* style_, Font* font_) : style(style_), font(font_), serial(nextSerial++)
{
    if (style)
        style->retain();
    if (font)
        font->retain();
    if (style && font)
        font->layout.setStyle(style);
}

FontFace::FontFace(const FontFace& other) : style(other.style), font(other.font), serial(other.serial)
{
    if (style)
        style->retain();
    if (font)
        font->retain();
}

FontFace& FontFace::operator=(const FontFace& other)
{
    if (this == &other)
        return *this;
    if (other.style)
        other.style->retain();
    if (other.font)
        other.font->retain();
    if (style)
        style->release();
    if (font)
        font->release();
    style = other.style;
    font = other.font;
    serial = other.serial;
    return *this;
}

FontFace::~FontFace()
{
    if (style)
        style->release();
    if (font)
        font->release();
}

int32_t FontFace::renumber()
{
    serial = nextSerial++;
    return serial;
}

int32_t FontFace::peekNextSerial()
{
    return nextSerial;
}

} // namespace sx
