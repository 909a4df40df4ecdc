#include "engine/model/Font.h"

#include "engine/curves/Transfer.h"
#include "engine/model/Glyph.h"
#include "engine/model/Style.h"

namespace sx {

Font::Font(const Font& other) : Object()
{
    copyFrom(other);
}

Font& Font::operator=(const Font& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

Font::~Font()
{
    clearGlyphs();
    setStyle(nullptr);
}

void Font::copyFrom(const Font& other)
{
    name = other.name;
    points = other.points;
    tables = other.tables;
    hinting = other.hinting;
    masterLayer = other.masterLayer;
    // Copy first: other may hold glyphs that clearing would release.
    std::vector<Glyph*> copies;
    copies.reserve(other.glyphs_.size());
    for (const Glyph* g : other.glyphs_)
        copies.push_back(g ? new Glyph(*g) : nullptr);
    clearGlyphs();
    for (Glyph* g : copies)
        appendGlyph(g);
    setStyle(other.style_);
}

Glyph* Font::glyphAt(int32_t index) const
{
    if (index < 0 || index >= glyphCount())
        return nullptr;
    return glyphs_[static_cast<size_t>(index)];
}

void Font::appendGlyph(Glyph* glyph)
{
    if (glyph)
        glyph->index = glyphCount();
    glyphs_.push_back(glyph);
}

void Font::clearGlyphs()
{
    for (Glyph* g : glyphs_)
        if (g)
            g->release();
    glyphs_.clear();
}

void Font::setStyle(Style* style)
{
    if (style == style_)
        return;
    if (style)
        style->retain();
    if (style_)
        style_->release();
    style_ = style;
}

void Font::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginFont(name, glyphCount()))
        return;
    if (!transfer.copyFont(*this)) {
        transfer.setPoints(static_cast<int>(points.size()), points.data());
        for (const auto& [key, bytes] : tables)
            transfer.addTable(key, bytes);
        hinting.applyTransfer(transfer);
        masterLayer.applyTransfer(transfer);
        for (const Glyph* g : glyphs_)
            if (g)
                g->applyTransfer(transfer);
    }
    transfer.endFont();
}

} // namespace sx
