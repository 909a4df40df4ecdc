#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sx {

class DataOwner;
class Font;
class Glyph;

// A read view over the glyphs that component names resolve against: a font
// (through its index), a map from name to glyph, a vector or a list of
// glyph pointers; the one given is used. The containers belong to the
// caller.
class GlyphsR {
public:
    GlyphsR() = default;
    explicit GlyphsR(const Font* font) : font_(font) {}
    explicit GlyphsR(const std::map<std::string, Glyph*>* byName) : map_(byName) {}
    explicit GlyphsR(const std::vector<Glyph*>* glyphs) : vector_(glyphs) {}
    explicit GlyphsR(const std::list<Glyph*>* glyphs) : list_(glyphs) {}

    // Null for an empty name; otherwise the glyph of that exact name, the
    // later one in the container when several share it (as the font's
    // index keeps them).
    Glyph* glyphByName(const std::string& name) const;
    // Null for -1 and for a map source; the font's glyph for u; otherwise
    // the first glyph with u.
    Glyph* glyphByUnicode(int32_t u) const;
    // Null for 0; the glyph with that id (the font's index for a font).
    Glyph* glyphById(int32_t id) const;
    // Null for a negative or out-of-range position and for a map source.
    Glyph* glyphAt(int32_t i) const;
    // -1 when absent and always for a map source.
    int32_t indexOf(const Glyph* glyph) const;
    int32_t indexById(int32_t id) const;

    // Appends (key.first, id of the user) for every glyph with a component
    // whose base resolves to the glyph with id key.second.
    std::list<std::pair<int32_t, int32_t>>& componentUsers(std::list<std::pair<int32_t, int32_t>>& out,
                                                          std::pair<int32_t, int32_t> key) const;

    // Node and contour statistics of the active layers of glyphs with
    // outline data; answers the number of glyphs counted.
    int32_t outlineStatistics(double& avgNodes, double& avgContours, int32_t& maxNodes, int32_t& maxContours) const;

    bool isEmpty() const { return !font_ && !map_ && !vector_ && !list_; }

    // Calls f(glyph) for every non-null glyph in container order until f
    // answers true; answers that glyph or null.
    template <class F>
    Glyph* find(F f) const;

private:
    const std::vector<Glyph*>* fontGlyphs() const;

    const Font* font_ = nullptr;
    const std::map<std::string, Glyph*>* map_ = nullptr;
    const std::vector<Glyph*>* vector_ = nullptr;
    const std::list<Glyph*>* list_ = nullptr;
};

// (holder identifier or 0, glyph id or 0). Two keys denote the same glyph
// when the ids are equal and the holders equal or either is 0.
std::pair<int32_t, int32_t> glyphKey(const DataOwner* holder, const Glyph* glyph);
bool sameGlyphKey(std::pair<int32_t, int32_t> a, std::pair<int32_t, int32_t> b);

template <class F>
Glyph* GlyphsR::find(F f) const
{
    if (font_) {
        for (Glyph* g : *fontGlyphs())
            if (g && f(g))
                return g;
    } else if (map_) {
        for (const auto& entry : *map_)
            if (entry.second && f(entry.second))
                return entry.second;
    } else if (vector_) {
        for (Glyph* g : *vector_)
            if (g && f(g))
                return g;
    } else if (list_) {
        for (Glyph* g : *list_)
            if (g && f(g))
                return g;
    }
    return nullptr;
}

} // namespace sx
