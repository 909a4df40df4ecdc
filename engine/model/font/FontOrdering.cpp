// Putting the standard first glyphs of TrueType fonts in place (.notdef,
// the null glyph, the carriage return and the space) and sorting the rest.

#include <algorithm>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphSort.h"

namespace sx {

namespace {

const char* const kNullNames[] = {"NULL", ".null", "null", "NUL"};
const char* const kReturnNames[] = {"CR", "nonmarkingreturn", "cr", "carriagereturn", "controlCR", "RETURN"};
const char* const kSpaceNames[] = {"space", "uni0020"};
constexpr int kNullCount = 4;
constexpr int kReturnCount = 6;
constexpr int kSpaceCount = 2;

Glyph* newGlyph(const char* name, double width, int32_t unicode)
{
    Glyph* g = new Glyph(name);
    if (width > 0)
        g->setWidth(width);
    if (unicode >= 0)
        g->setUnicode(unicode);
    return g;
}

const char* const kNotdefNames[] = {".notdef"};

// What fixOrdering looks for, found in one pass over the list: per name set
// the glyph a fresh index gives for the first of its names that any glyph
// has (the later glyph of a name), and the glyphs holding the value 0.
// Moving or inserting the standard glyphs changes none of it.
struct StandardGlyphs {
    enum Set { Notdef, Null, Return, Space, SetCount };
    Glyph* found[SetCount] = {};
    std::vector<Glyph*> withZero;

    explicit StandardGlyphs(const std::vector<Glyph*>& glyphs)
    {
        const std::vector<std::string> names[SetCount] = {
            {std::begin(kNotdefNames), std::end(kNotdefNames)},
            {std::begin(kNullNames), std::end(kNullNames)},
            {std::begin(kReturnNames), std::end(kReturnNames)},
            {std::begin(kSpaceNames), std::end(kSpaceNames)}};
        size_t rank[SetCount];
        for (int set = 0; set < SetCount; ++set)
            rank[set] = names[set].size();
        for (size_t i = glyphs.size(); i-- > 0;) {
            Glyph* g = glyphs[i];
            if (!g)
                continue;
            if (g->hasUnicode(0))
                withZero.push_back(g);
            if (g->name.empty())
                continue;
            for (int set = 0; set < SetCount; ++set) {
                for (size_t r = 0; r < rank[set]; ++r) {
                    if (g->name == names[set][r]) {  // lengths first: most names differ there
                        rank[set] = r;
                        found[set] = g;
                        break;
                    }
                }
            }
        }
    }
};

int32_t positionOf(const std::vector<Glyph*>& glyphs, const Glyph* glyph)
{
    const auto it = std::find(glyphs.begin(), glyphs.end(), glyph);
    return glyph && it != glyphs.end() ? static_cast<int32_t>(it - glyphs.begin()) : -1;
}

} // namespace

bool Font::fixOrdering(double unitsPerEm, bool createMissing, int32_t sortMethod)
{
    if (glyphs_.empty())
        return false;
    if (glyphs_.size() >= 65535) {
        rebuildGlyphIndex();
        return true;
    }
    // The index is rebuilt once, at the end: the searches below look at the
    // list itself, as a fresh index would answer them.
    const StandardGlyphs standard(glyphs_);

    bool changed = false;
    auto count = [this] { return glyphCount(); };
    auto nameAt = [this](int32_t i) -> std::string {
        const Glyph* g = glyphs_[static_cast<size_t>(i)];
        return g ? g->name : std::string();
    };
    auto insert = [this](int32_t at, Glyph* g) { insertGlyphAt(at, g); };

    // .notdef at 0.
    if (nameAt(0) != ".notdef") {
        changed = true;
        const int32_t found = positionOf(glyphs_, standard.found[StandardGlyphs::Notdef]);
        if (found > 0)
            moveGlyph(found, 0);
        else
            insert(0, newGlyph(".notdef", unitsPerEm * 0.5, -1));
    }

    // The null glyph at 1.
    int32_t p = 1;
    if (count() >= 2 && count() < 65532) {
        if (nameIsOneOf(nameAt(1), kNullNames, kNullCount)) {
            p = 2;
        } else {
            Glyph* nullGlyph = nullptr;
            const int32_t found = positionOf(glyphs_, standard.found[StandardGlyphs::Null]);
            if (found >= 0) {
                nullGlyph = glyphs_[static_cast<size_t>(found)];
                moveGlyph(found, 1);
            } else if (createMissing) {
                nullGlyph = newGlyph(".null", 0, -1);
                insert(1, nullGlyph);
            }
            if (nullGlyph) {
                changed = true;
                // Only the null glyph keeps the value 0.
                for (Glyph* g : standard.withZero)
                    g->removeUnicode(0);
                nullGlyph->addUnicode(0);
                p = 2;
            }
        }
    }

    // The carriage return, then the space, at p: kept when a glyph of one of
    // the names is already there, else the first such glyph moved there, else
    // (when creating) a new glyph. False when nothing of the names is at p.
    auto placeAt = [&](int32_t at, const char* const* names, int nameCount, StandardGlyphs::Set set,
                       const char* newName, int32_t unicode) {
        if (nameIsOneOf(nameAt(at), names, nameCount))
            return true;
        const int32_t found = positionOf(glyphs_, standard.found[set]);
        if (found < 0 && !createMissing)
            return false;
        if (found >= 0)
            moveGlyph(found, at);
        else
            insert(at, newGlyph(newName, unitsPerEm * 0.25, unicode));
        changed = true;
        return true;
    };
    if (p < count() && placeAt(p, kReturnNames, kReturnCount, StandardGlyphs::Return, "nonmarkingreturn", 13))
        ++p;
    int32_t n = p;
    if (p < count() && placeAt(p, kSpaceNames, kSpaceCount, StandardGlyphs::Space, "space", 32))
        n = p + 1;

    // The rest in name or Unicode order, the standard glyphs kept in front.
    if (n + 1 < count() && sortMethod != SortNone) {
        stableSortGlyphs(glyphs_.begin() + n, glyphs_.end(), sortMethod);
        changed = true;
    }

    // Positions changed: stored layout tables no longer fit the glyphs.
    if (changed)
        dropLayoutTables();
    rebuildGlyphIndex();
    return changed;
}

} // namespace sx
