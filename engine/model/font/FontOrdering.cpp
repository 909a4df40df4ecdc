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

} // namespace

bool Font::fixOrdering(double unitsPerEm, bool createMissing, int32_t sortMethod)
{
    if (glyphs_.empty())
        return false;
    rebuildGlyphIndex();
    if (glyphs_.size() >= 65535)
        return true;

    bool changed = false;
    auto count = [this] { return glyphCount(); };
    auto nameAt = [this](int32_t i) -> std::string {
        const Glyph* g = glyphs_[static_cast<size_t>(i)];
        return g ? g->name : std::string();
    };
    // A glyph inserted here is entered by name at once, so that the name
    // searches that follow see it.
    auto insert = [this](int32_t at, Glyph* g) {
        insertGlyphAt(at, g);
        glyphsByName_[g->name] = g;
    };

    // .notdef at 0.
    if (nameAt(0) != ".notdef") {
        changed = true;
        const int32_t found = findGlyphNodeByName(".notdef");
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
            const int32_t found = firstGlyphNamed(kNullNames, kNullCount);
            if (found >= 0) {
                nullGlyph = glyphs_[static_cast<size_t>(found)];
                moveGlyph(found, 1);
            } else if (createMissing) {
                nullGlyph = newGlyph(".null", 0, -1);
                insert(1, nullGlyph);
            }
            if (nullGlyph) {
                changed = true;
                // Only the null glyph keeps the value 0; the name maps stay
                // valid, so no rebuild is needed here.
                for (Glyph* g : glyphs_)
                    if (g)
                        g->removeUnicode(0);
                nullGlyph->addUnicode(0);
                glyphsByUnicode_[0] = nullGlyph;
                p = 2;
            }
        }
    }

    // The carriage return, then the space, at p: kept when a glyph of one of
    // the names is already there, else the first such glyph moved there, else
    // (when creating) a new glyph. False when nothing of the names is at p.
    auto placeAt = [&](int32_t at, const char* const* names, int nameCount, const char* newName, int32_t unicode) {
        if (nameIsOneOf(nameAt(at), names, nameCount))
            return true;
        const int32_t found = firstGlyphNamed(names, nameCount);
        if (found < 0 && !createMissing)
            return false;
        if (found >= 0)
            moveGlyph(found, at);
        else
            insert(at, newGlyph(newName, unitsPerEm * 0.25, unicode));
        changed = true;
        return true;
    };
    if (p < count() && placeAt(p, kReturnNames, kReturnCount, "nonmarkingreturn", 13))
        ++p;
    int32_t n = p;
    if (p < count() && placeAt(p, kSpaceNames, kSpaceCount, "space", 32))
        n = p + 1;

    // The rest in name or Unicode order, the standard glyphs kept in front.
    if (n + 1 < count() && sortMethod != SortNone) {
        if (sortMethod == SortByName)
            std::stable_sort(glyphs_.begin() + n, glyphs_.end(), glyphNameLess);
        else if (sortMethod == SortByUnicode)
            std::stable_sort(glyphs_.begin() + n, glyphs_.end(), glyphUnicodeLess);
        changed = true;
    }

    // Positions changed: stored layout tables no longer fit the glyphs.
    if (changed)
        dropLayoutTables();
    rebuildGlyphIndex();
    return changed;
}

} // namespace sx
