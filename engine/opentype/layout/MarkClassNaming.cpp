// Names for the numbered mark classes of compiled mark attachment: whether
// a class sits on top of or below the glyphs it attaches to decides its
// prefix, its marks its key glyph.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/model/base/Rect.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/PositioningSubtables.h"

namespace otl {

namespace {

// Appends the code of every anchor of the row to its class's list.
void classifyRow(const AnchorTableArray& row, const sx::Rect& box, std::vector<std::vector<int>>& lists)
{
    for (size_t c = 0; c < lists.size(); ++c)
        if (const AnchorTable* anchor = row.at(c))
            lists[c].push_back(LpMarkTo::anchorPosition(*anchor, box));
}

// The box of the glyph a coverage entry names, or false when the font
// lacks it.
bool boxOf(const sx::Font& font, uint32_t glyphId, sx::Rect& box)
{
    const sx::Glyph* glyph = font.glyphByName(GlyphNameTable::nameOf(glyphId));
    if (!glyph)
        return false;
    box = glyph->boundingBox(font.glyphSource());
    return true;
}

void commonCodes(const std::vector<std::vector<int>>& lists, std::vector<int>& codes)
{
    codes.assign(lists.size(), LpMarkTo::kElsewhere);
    for (size_t c = 0; c < lists.size(); ++c)
        codes[c] = LpMarkTo::commonPosition(lists[c]);
}

} // namespace

int LpMarkTo::anchorPosition(const AnchorTable& anchor, const sx::Rect& box)
{
    const bool valid = box.isValid();
    const double height = valid ? box.yMax - box.yMin : 0;
    const double margin = std::trunc(height * 0.25);
    const double top = valid ? box.yMax : 0;
    const double bottom = valid ? box.yMin : 0;
    if (anchor.y > top - margin)
        return kTop;
    if (anchor.y < bottom + margin)
        return kBottom;
    return kElsewhere;
}

int LpMarkTo::commonPosition(const std::vector<int>& codes)
{
    int common = kElsewhere;
    for (int code : codes) {
        if (code == kElsewhere)
            continue;
        if (common != kElsewhere && code != common)
            return kElsewhere;
        common = code;
    }
    return common;
}

void LpMarkTo::nameClasses(const sx::Font* font)
{
    NamedCoverages* registry = dictionaryOf(markHolder);
    if (!registry)
        return;
    std::vector<GlyphIdList> members(classCount);
    auto glyph = markCoverage.glyphs().begin();
    for (auto record = markRecords.begin();
         record != markRecords.end() && glyph != markCoverage.glyphs().end(); ++record, ++glyph)
        if (record->markClass < classCount)
            members[record->markClass].push_back(*glyph);
    std::set<std::string> taken;
    registry->usedClassNames(taken);
    std::vector<int> codes;
    classifyMarkClasses(codes, font);
    classNameIds.assign(classCount, 0);
    for (uint16_t c = 0; c < classCount; ++c) {
        const int code = c < codes.size() ? codes[c] : kElsewhere;
        const char* prefix = code == kTop ? "t." : code == kBottom ? "b." : "m.";
        classNameIds[c] = registry->makeClassName(prefix, c, members[c], taken);
    }
}

void LpMarkToBase::classifyMarkClasses(std::vector<int>& codes, const sx::Font* font) const
{
    std::vector<std::vector<int>> lists(classCount);
    if (font) {
        auto row = baseRecords.begin();
        sx::Rect box;
        for (auto glyph = baseCoverage.glyphs().begin();
             glyph != baseCoverage.glyphs().end() && row != baseRecords.end(); ++glyph, ++row)
            if (boxOf(*font, *glyph, box))
                classifyRow(*row, box, lists);
    }
    commonCodes(lists, codes);
}

void LpMarkToLigature::classifyMarkClasses(std::vector<int>& codes, const sx::Font* font) const
{
    std::vector<std::vector<int>> lists(classCount);
    if (font) {
        auto ligature = ligatures.begin();
        sx::Rect box;
        for (auto glyph = ligatureCoverage.glyphs().begin();
             glyph != ligatureCoverage.glyphs().end() && ligature != ligatures.end(); ++glyph, ++ligature)
            if (boxOf(*font, *glyph, box))
                for (const AnchorTableArray& component : *ligature)
                    classifyRow(component, box, lists);
    }
    commonCodes(lists, codes);
}

} // namespace otl
