#include "engine/model/font/GlyphNameIndex.h"

#include "engine/model/glyph/Glyph.h"

namespace sx {

Glyph* GlyphNameIndex::find(const std::string& name) const
{
    if (slots_.empty())
        return nullptr;
    const std::size_t h = flatStringHash(name);
    for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
        const GlyphNameSlot& s = slots_[i];
        if (!s.glyph)
            return nullptr;
        if (s.hash == h && s.glyph->name == name)
            return s.glyph;
    }
}

void GlyphNameIndex::enter(Glyph* glyph)
{
    makeRoom();
    const std::size_t h = flatStringHash(glyph->name);
    for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
        GlyphNameSlot& s = slots_[i];
        if (!s.glyph) {
            s = GlyphNameSlot{h, glyph};
            ++size_;
            return;
        }
        if (s.hash == h && s.glyph->name == glyph->name) {
            s.glyph = glyph;
            return;
        }
    }
}

void GlyphNameIndex::erase(const Glyph* glyph)
{
    if (slots_.empty() || !glyph)
        return;
    for (std::size_t i = flatStringHash(glyph->name) & mask();; i = (i + 1) & mask()) {
        if (!slots_[i].glyph)
            return;
        if (slots_[i].glyph == glyph) {
            eraseAt(i);
            return;
        }
    }
}

} // namespace sx
