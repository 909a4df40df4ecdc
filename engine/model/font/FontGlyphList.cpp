// The glyph list of the engine font and its lazily rebuilt index.

#include <algorithm>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

// ---- list ------------------------------------------------------------------

bool Font::addGlyph(Glyph* glyph)
{
    if (!glyph || listed_.contains(glyph))
        return false;
    appendGlyph(glyph);
    return true;
}

void Font::appendGlyph(Glyph* glyph)
{
    const int32_t position = glyphCount();
    glyphs_.push_back(glyph);
    if (glyph) {
        ++listed_[glyph];
        glyph->index = position;
    }
    // A valid index stays valid: the glyph is listed at once and entered in
    // the maps, with every glyph appended since, at the next lookup (one
    // reservation for a run of additions, not a growth step per glyph).
    if (indexValid_)
        glyphIndex_.push_back(glyph);
}

bool Font::removeGlyph(Glyph* glyph, bool rebuild)
{
    const int32_t position = glyph ? findGlyphNode(glyph) : -1;
    if (position < 0)
        return false;
    dropLayoutTables();  // they address glyphs by position
    glyphs_.erase(glyphs_.begin() + position);
    --listed_[glyph];
    if (rebuild)
        rebuildGlyphIndex();
    else
        invalidateGlyphIndex();
    return true;
}

void Font::releaseGlyphs()
{
    for (Glyph* g : glyphs_)
        if (g)
            g->release();
    glyphs_.clear();
    listed_.clear();
    // The index would point at glyphs that may be gone (and the name map
    // reads their names).
    invalidateGlyphIndex();
}

void Font::clearGlyphs()
{
    releaseGlyphs();
    invalidateGlyphIndex();
}

int32_t Font::findGlyphNode(const Glyph* glyph) const
{
    if (!glyph || !listed_.contains(glyph))
        return -1;
    // A valid index knows the position; otherwise scan.
    if (indexValid_ && glyph->index >= 0 && glyph->index < glyphCount() && glyphs_[glyph->index] == glyph)
        return glyph->index;
    const auto it = std::find(glyphs_.begin(), glyphs_.end(), glyph);
    return it == glyphs_.end() ? -1 : static_cast<int32_t>(it - glyphs_.begin());
}

int32_t Font::findGlyphNodeByName(const std::string& glyphName) const
{
    // The later of several glyphs of one name, as the index keeps it.
    for (size_t i = glyphs_.size(); i-- > 0;)
        if (glyphs_[i] && glyphs_[i]->name == glyphName)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t Font::firstGlyphNamed(const char* const* names, int count) const
{
    if (!names)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (!names[i])
            continue;
        if (Glyph* g = glyphByName(names[i]))
            return findGlyphNode(g);
    }
    return -1;
}

void Font::insertGlyphAt(int32_t position, Glyph* glyph)
{
    glyphs_.insert(glyphs_.begin() + position, glyph);
    if (glyph)
        ++listed_[glyph];
}

void Font::moveGlyph(int32_t from, int32_t to)
{
    if (from == to)
        return;
    if (from < to)
        std::rotate(glyphs_.begin() + from, glyphs_.begin() + from + 1, glyphs_.begin() + to + 1);
    else
        std::rotate(glyphs_.begin() + to, glyphs_.begin() + from, glyphs_.begin() + from + 1);
}

// ---- index -----------------------------------------------------------------

void Font::invalidateGlyphIndex()
{
    indexValid_ = false;
    entered_ = 0;
    orderedByUnicodeValid_ = false;
    glyphsById_.clear();
    glyphsByName_.clear();
    glyphsByNameId_.clear();
    glyphsByUnicode_.clear();
    glyphIndex_.clear();
    glyphIndex_.reserve(glyphs_.size());
}

void Font::enterInIndex(Glyph* glyph, int32_t position) const
{
    if (!glyph)
        return;
    glyph->index = position;
    if (glyph->id != 0)
        glyphsById_[glyph->id] = glyph;
    if (!glyph->name.empty()) {
        glyphsByName_.enter(glyph);
        glyphsByNameId_[glyph->nameAtom] = glyph;
    }
    for (int32_t u : glyph->unicodes)
        glyphsByUnicode_[u] = glyph;
}

void Font::renameGlyph(Glyph* glyph, const std::string& name)
{
    if (!glyph)
        return;
    if (indexValid_) {
        enterPending();
        glyphsByName_.erase(glyph);
        if (glyphsByNameId_.find(glyph->nameAtom) == glyph)
            glyphsByNameId_.erase(glyph->nameAtom);
    }
    glyph->setName(name);
    if (indexValid_ && !name.empty()) {
        glyphsByName_.enter(glyph);
        glyphsByNameId_[glyph->nameAtom] = glyph;
    }
}

void Font::rebuildGlyphIndex() const
{
    const_cast<Font*>(this)->invalidateGlyphIndex();
    glyphIndex_ = glyphs_;
    indexValid_ = true;
    enterPending();
}

void Font::enterPending() const
{
    const size_t count = glyphIndex_.size();
    if (entered_ >= count)
        return;
    glyphsById_.reserve(count);
    glyphsByName_.reserve(count);
    glyphsByNameId_.reserve(count);
    glyphsByUnicode_.reserve(count);
    for (size_t i = entered_; i < count; ++i)
        enterInIndex(glyphIndex_[i], static_cast<int32_t>(i));
    entered_ = count;
    orderedByUnicodeValid_ = false;
}

void Font::ensureGlyphIndex() const
{
    if (!indexValid_)
        rebuildGlyphIndex();
    else
        enterPending();
}

namespace {

template <class Map, class Key>
Glyph* lookUp(const Map& map, const Key& key)
{
    return map.find(key);
}

} // namespace

Glyph* Font::glyphById(int32_t id) const
{
    if (id == 0)
        return nullptr;
    ensureGlyphIndex();
    return lookUp(glyphsById_, id);
}

Glyph* Font::glyphByName(const std::string& glyphName, bool synonyms) const
{
    if (synonyms)
        return glyphByNameOrSynonym(glyphName);
    if (glyphName.empty())
        return nullptr;
    ensureGlyphIndex();
    return lookUp(glyphsByName_, glyphName);
}

Glyph* Font::glyphByNameOrSynonym(const std::string& glyphName) const
{
    if (Glyph* g = glyphByName(glyphName))
        return g;
    if (glyphName.empty())
        return nullptr;
    std::vector<std::string> others;
    std::string suffix;
    GlyphNames::global().synonyms(glyphName, others, &suffix);
    for (const std::string& other : others)
        if (Glyph* g = lookUp(glyphsByName_, other + suffix))
            return g;
    return nullptr;
}

Glyph* Font::glyphByNameId(uint32_t id) const
{
    if (id == 0)
        return nullptr;
    ensureGlyphIndex();
    return lookUp(glyphsByNameId_, id);
}

Glyph* Font::glyphByUnicode(int32_t u) const
{
    if (u == -1)
        return nullptr;
    ensureGlyphIndex();
    return lookUp(glyphsByUnicode_, u);
}

Glyph* Font::glyphAt(int32_t i) const
{
    if (i < 0 || i >= glyphCount())
        return nullptr;
    if (!indexValid_ || static_cast<size_t>(i) >= glyphIndex_.size())
        rebuildGlyphIndex();
    return glyphIndex_[static_cast<size_t>(i)];
}

const std::map<int32_t, Glyph*>& Font::glyphsByUnicode() const
{
    ensureGlyphIndex();
    if (!orderedByUnicodeValid_) {
        // In list order, so that of two glyphs of one value the later one
        // stays, as in the index.
        orderedByUnicode_.clear();
        for (Glyph* g : glyphIndex_)
            if (g)
                for (int32_t u : g->unicodes)
                    orderedByUnicode_[u] = g;
        orderedByUnicodeValid_ = true;
    }
    return orderedByUnicode_;
}

// ---- creation, Unicode values and names ----------------------------------

namespace {

std::string cleanGlyphName(const std::string& text)
{
    static const std::string allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-.";
    std::string out;
    for (char c : text)
        if (allowed.find(c) != std::string::npos)
            out += c;
    return out;
}

// A name for an unnamed glyph: the standard name of the first of its
// Unicode values that is free, else "_" and the next counter value that is.
std::string generatedGlyphName(const Glyph& glyph, const std::set<std::string>& present, uint32_t& counter)
{
    for (int32_t u : glyph.unicodes) {
        const std::string standard = GlyphNames::global().nameOf(u);
        if (!standard.empty() && !present.count(standard))
            return standard;
    }
    std::string candidate;
    do
        candidate = "_" + std::to_string(++counter);
    while (present.count(candidate));
    return candidate;
}

} // namespace

Glyph* Font::glyphForNameOrUnicode(const std::string& glyphName, int32_t u)
{
    Glyph* g = nullptr;
    if (!glyphName.empty()) {
        const std::string clean = cleanGlyphName(glyphName);
        if (Glyph* found = glyphByName(clean))
            return found;
        g = new Glyph(clean);
        if (u == -1) {
            const int32_t standard = GlyphNames::global().unicodeOf(clean);
            if (standard != -1)
                g->unicodes.push_back(standard);
        } else if (!glyphByUnicode(u)) {
            g->unicodes.push_back(u);
        }
    } else {
        if (u == -1)
            return nullptr;
        if (Glyph* found = glyphByUnicode(u))
            return found;
        const std::string standard = GlyphNames::global().nameOf(u);
        if (Glyph* named = glyphByName(standard)) {
            named->addUnicode(u);
            glyphsByUnicode_[u] = named;
            orderedByUnicodeValid_ = false;
            return named;
        }
        g = new Glyph(standard);
        g->unicodes.push_back(u);
    }
    appendGlyph(g);  // a valid index stays valid
    return g;
}

void Font::assignUnicodeFromName(Glyph* glyph)
{
    if (!glyph)
        return;
    const int32_t u = GlyphNames::global().unicodeOf(glyph->name);
    if (glyph->hasUnicode(u))
        return;
    glyph->unicodes.clear();
    if (u != -1 && !glyphByUnicode(u))
        glyph->unicodes.push_back(u);
    invalidateGlyphIndex();
}

void Font::generateUnicodes(bool keepExisting)
{
    if (indexValid_)
        enterPending();
    if (!keepExisting) {
        for (Glyph* g : glyphs_)
            if (g)
                g->unicodes.clear();
        glyphsByUnicode_.clear();
        orderedByUnicodeValid_ = false;
    }
    for (Glyph* g : glyphs_) {
        if (!g || !g->unicodes.empty())
            continue;
        const int32_t u = GlyphNames::global().unicodeOf(g->name);
        if (u == -1)
            continue;
        if (!indexValid_)
            rebuildGlyphIndex();
        if (glyphsByUnicode_.contains(u))
            continue;
        g->unicodes.push_back(u);
        glyphsByUnicode_[u] = g;
        orderedByUnicodeValid_ = false;
    }
}

void Font::removeUnicodeEverywhere(int32_t u)
{
    for (Glyph* g : glyphs_)
        if (g)
            g->removeUnicode(u);
    invalidateGlyphIndex();
}

void Font::makeGlyphNamesUnique(std::map<std::string, int32_t>& names)
{
    std::set<std::string> taken;
    for (const auto& entry : names)
        taken.insert(entry.first);
    // Names an unnamed glyph must not take: those of every glyph, and those
    // already given out.
    std::set<std::string> present(taken);
    for (const Glyph* g : glyphs_)
        if (g && !g->name.empty())
            present.insert(g->name);
    uint32_t generated = 0;
    // Per repeated name, where the search for a free suffix goes on: the
    // suffixes below it are all taken already, and many copies of one name
    // would otherwise probe them again for every copy.
    std::map<std::string, uint32_t> counters;
    bool renamed = false;
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        Glyph* g = glyphs_[i];
        if (!g)
            continue;
        if (g->name.empty()) {
            g->setName(generatedGlyphName(*g, present, generated));
            present.insert(g->name);
            renamed = true;
        }
        if (taken.count(g->name)) {
            uint32_t& counter = counters.emplace(g->name, 1).first->second;
            g->setName(makeUniqueName(taken, g->name, counter));
            present.insert(g->name);
            renamed = true;
        }
        taken.insert(g->name);
        names[g->name] = static_cast<int32_t>(i);
    }
    if (renamed)
        invalidateGlyphIndex();
}

} // namespace sx
