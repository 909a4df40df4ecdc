#include "engine/model/glyph/GlyphsR.h"

#include "engine/model/base/DataOwner.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

#include <algorithm>
#include <iterator>

namespace sx {

const std::vector<Glyph*>* GlyphsR::fontGlyphs() const
{
    return &font_->glyphs();
}

Glyph* GlyphsR::glyphByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    if (font_)
        return font_->glyphByName(name);
    if (map_) {
        auto it = map_->find(name);
        return it == map_->end() ? nullptr : it->second;
    }
    // Of several glyphs of one name the later one answers, as in the font's
    // index.
    const auto named = [&](const Glyph* g) { return g && g->name == name; };
    if (vector_) {
        const auto it = std::find_if(vector_->rbegin(), vector_->rend(), named);
        return it == vector_->rend() ? nullptr : *it;
    }
    if (list_) {
        const auto it = std::find_if(list_->rbegin(), list_->rend(), named);
        return it == list_->rend() ? nullptr : *it;
    }
    return nullptr;
}

Glyph* GlyphsR::glyphByUnicode(int32_t u) const
{
    if (u == -1 || map_)
        return nullptr;
    if (font_)
        return font_->glyphByUnicode(u);
    return find([&](const Glyph* g) { return g->hasUnicode(u); });
}

Glyph* GlyphsR::glyphById(int32_t id) const
{
    if (id == 0)
        return nullptr;
    if (font_)
        return font_->glyphById(id);
    return find([&](const Glyph* g) { return g->id == id; });
}

Glyph* GlyphsR::glyphAt(int32_t i) const
{
    if (i < 0 || map_)
        return nullptr;
    if (font_)
        return font_->glyphAt(i);
    if (vector_)
        return static_cast<size_t>(i) < vector_->size() ? (*vector_)[i] : nullptr;
    if (list_ && static_cast<size_t>(i) < list_->size())
        return *std::next(list_->begin(), i);
    return nullptr;
}

namespace {

template <class Container, class Pred>
int32_t positionOf(const Container* c, Pred pred)
{
    if (!c)
        return -1;
    int32_t i = 0;
    for (const Glyph* g : *c) {
        if (g && pred(g))
            return i;
        ++i;
    }
    return -1;
}

} // namespace

int32_t GlyphsR::indexOf(const Glyph* glyph) const
{
    if (map_ || !glyph)
        return -1;
    if (font_)
        return font_->findGlyphNode(glyph);
    auto same = [&](const Glyph* g) { return g == glyph; };
    return vector_ ? positionOf(vector_, same) : positionOf(list_, same);
}

int32_t GlyphsR::indexById(int32_t id) const
{
    if (map_ || id == 0)
        return -1;
    if (font_)
        return indexOf(font_->glyphById(id));
    auto same = [&](const Glyph* g) { return g->id == id; };
    return vector_ ? positionOf(vector_, same) : positionOf(list_, same);
}

std::list<std::pair<int32_t, int32_t>>& GlyphsR::componentUsers(std::list<std::pair<int32_t, int32_t>>& out,
                                                                std::pair<int32_t, int32_t> key) const
{
    // Components resolve by name: find the glyph's name once, then compare
    // names, instead of resolving every component of every glyph.
    const Glyph* target = find([&](const Glyph* g) { return g->id == key.second; });
    if (!target || glyphByName(target->name) != target)
        return out;
    const std::string& name = target->name;
    find([&](const Glyph* user) {
        for (const Component& c : user->components) {
            if (c.baseGlyph == name) {
                out.emplace_back(key.first, user->id);
                break;
            }
        }
        return false;
    });
    return out;
}

int32_t GlyphsR::outlineStatistics(double& avgNodes, double& avgContours, int32_t& maxNodes, int32_t& maxContours) const
{
    avgNodes = avgContours = 0.0;
    maxNodes = maxContours = 0;
    int32_t counted = 0;
    double nodes = 0.0, contours = 0.0;
    find([&](const Glyph* g) {
        const SarnixData* sarnix = g->sarnixData();
        if (!sarnix)
            return false;
        ++counted;
        int32_t c = 0;
        const int32_t n = static_cast<int32_t>(sarnix->countNodesContours(c));
        nodes += n;
        contours += c;
        maxNodes = std::max(maxNodes, n);
        maxContours = std::max(maxContours, c);
        return false;
    });
    if (counted > 0) {
        avgNodes = nodes / counted;
        avgContours = contours / counted;
    }
    return counted;
}

std::pair<int32_t, int32_t> glyphKey(const DataOwner* holder, const Glyph* glyph)
{
    return {holder ? holder->identifier() : 0, glyph ? glyph->id : 0};
}

bool sameGlyphKey(std::pair<int32_t, int32_t> a, std::pair<int32_t, int32_t> b)
{
    return a.second == b.second && (a.first == b.first || a.first == 0 || b.first == 0);
}

} // namespace sx
