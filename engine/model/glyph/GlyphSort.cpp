#include "engine/model/glyph/GlyphSort.h"

#include <algorithm>
#include <numeric>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"

namespace sx {

bool glyphNameLess(const Glyph* a, const Glyph* b)
{
    if (!a)
        return false;
    if (!b)
        return true;
    if (a->name.empty())
        return false;
    return b->name.empty() || a->name < b->name;
}

bool glyphUnicodeLess(const Glyph* a, const Glyph* b)
{
    if (!a)
        return false;
    if (!b)
        return true;
    if (a->unicodes.empty())
        return b->unicodes.empty() && a->name < b->name;
    if (b->unicodes.empty())
        return true;
    return a->unicodes.front() < b->unicodes.front();
}

namespace {

// A glyph with its sort key: the class (0 keyed by value or name, 1 keyed by
// name after those, 2 missing glyphs last) and the first Unicode value.
struct SortKey {
    int cls;
    int32_t unicode;
    Glyph* glyph;
};

} // namespace

void stableSortGlyphs(std::vector<Glyph*>::iterator first, std::vector<Glyph*>::iterator last, int32_t method)
{
    if (method != SortByName && method != SortByUnicode)
        return;
    const bool byUnicode = method == SortByUnicode;
    std::vector<SortKey> keys;
    keys.reserve(static_cast<size_t>(last - first));
    for (auto it = first; it != last; ++it) {
        Glyph* g = *it;
        if (!g)
            keys.push_back({2, 0, g});
        else if (byUnicode)
            keys.push_back({g->unicodes.empty() ? 1 : 0, g->unicodes.empty() ? 0 : g->unicodes.front(), g});
        else
            keys.push_back({g->name.empty() ? 1 : 0, 0, g});
    }
    std::stable_sort(keys.begin(), keys.end(), [byUnicode](const SortKey& a, const SortKey& b) {
        if (a.cls != b.cls)
            return a.cls < b.cls;
        if (a.cls == 2)
            return false;
        if (byUnicode)
            return a.cls == 0 ? a.unicode < b.unicode : a.glyph->name < b.glyph->name;
        return a.cls == 0 && a.glyph->name < b.glyph->name;
    });
    for (const SortKey& k : keys)
        *first++ = k.glyph;
}

bool nameIsOneOf(const std::string& name, const char* const* names, int count)
{
    if (!names || name.empty())
        return false;
    for (int i = 0; i < count; ++i)
        if (names[i] && name == names[i])
            return true;
    return false;
}

// ---- display orders ---------------------------------------------------------

namespace {

void fillInverse(const std::vector<int32_t>& order, std::vector<int32_t>& inverse)
{
    inverse.assign(order.size(), 0);
    for (size_t i = 0; i < order.size(); ++i)
        inverse[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
}

} // namespace

void Font::sortOrder(int32_t method)
{
    order_.clear();
    orderInverse_.clear();
    const int32_t n = glyphCount();
    if (n == 0)
        return;
    order_.resize(static_cast<size_t>(n));
    if (method == SortByIndexReverse)
        for (int32_t i = 0; i < n; ++i)
            order_[static_cast<size_t>(i)] = n - 1 - i;
    else
        std::iota(order_.begin(), order_.end(), 0);
    if (!indexValid_ || glyphIndex_.size() < static_cast<size_t>(n))
        rebuildGlyphIndex();
    // The glyphs are looked up once through the index, not per comparison.
    const std::vector<Glyph*>& at = glyphIndex_;
    if (method == SortByName)
        std::sort(order_.begin(), order_.end(),
                  [&](int32_t a, int32_t b) { return glyphNameLess(at[a], at[b]); });
    else if (method == SortByUnicode)
        std::sort(order_.begin(), order_.end(),
                  [&](int32_t a, int32_t b) { return glyphUnicodeLess(at[a], at[b]); });
    fillInverse(order_, orderInverse_);
}

void Font::sortGlyphsCustom(void* package, int32_t value, CustomCompare compare)
{
    if (!compare)
        return;
    order_.clear();
    orderInverse_.clear();
    const int32_t n = glyphCount();
    if (n == 0)
        return;
    order_.resize(static_cast<size_t>(n));
    std::iota(order_.begin(), order_.end(), 0);
    // The context belongs to this sort alone: a sort of another font never
    // sees it. A merge sort stays in bounds even when the caller's
    // comparison is not a strict ordering.
    std::stable_sort(order_.begin(), order_.end(), [&](int32_t a, int32_t b) {
        return compare(package, glyphAt(a), glyphAt(b), value);
    });
    fillInverse(order_, orderInverse_);
}

} // namespace sx
