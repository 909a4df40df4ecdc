#include "engine/model/font/GlyphNameIndex.h"

#include "engine/model/base/FlatHashMap.h"
#include "engine/model/glyph/Glyph.h"

namespace sx {

Glyph* GlyphNameIndex::find(const std::string& name) const
{
    if (slots_.empty())
        return nullptr;
    const std::size_t h = flatStringHash(name);
    for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
        const Slot& s = slots_[i];
        if (!s.glyph)
            return nullptr;
        if (s.hash == h && s.glyph->name == name)
            return s.glyph;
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
            closeGap(slots_, i, [](const Slot& s) { return s.hash; });
            --size_;
            return;
        }
    }
}

void GlyphNameIndex::place(Glyph* glyph)
{
    const std::size_t h = flatStringHash(glyph->name);
    for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
        Slot& s = slots_[i];
        if (!s.glyph) {
            s = Slot{h, glyph};
            ++size_;
            return;
        }
        if (s.hash == h && s.glyph->name == glyph->name) {
            s.glyph = glyph;
            return;
        }
    }
}

} // namespace sx
