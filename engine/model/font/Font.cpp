#include "engine/model/font/Font.h"

#include <cmath>

#include "engine/curves/Transfer.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/opentype/LayoutFea.h"

namespace sx {

namespace {

std::tm utcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    return utc;
}

} // namespace

Font::Font() : layout(this), groups(this)
{
    created = modified = utcNow();
    masterLayer.locked = true;
    masterLayer.service = true;
    masterLayer.wireframe = true;
}

Font::Font(const Font& other) : Object(), layout(this), groups(this)
{
    copyMembers(other);
}

Font& Font::operator=(const Font& other)
{
    if (this != &other)
        copyMembers(other);
    return *this;
}

Font::~Font()
{
    releaseGlyphs();
    kerning.clear();
    layout.setLayoutFea(nullptr);
}

void Font::copyMembers(const Font& other)
{
    name = other.name;
    hinting = other.hinting;
    weightVector = other.weightVector;
    masterHinting = other.masterHinting;
    masterKerning = other.masterKerning;
    path = other.path;
    sourceFlagA = other.sourceFlagA;
    sourceValue = other.sourceValue;
    sourceFlagB = other.sourceFlagB;
    sourceFormat = other.sourceFormat;
    sourceExtra = other.sourceExtra;
    sourceText = other.sourceText;
    created = other.created;
    modified = other.modified;
    tables = other.tables;
    sourceGlyphOrder = other.sourceGlyphOrder;
    variationSequences = other.variationSequences;
    reservedA = other.reservedA;
    reservedB = other.reservedB;
    masterLayer = other.masterLayer;
    layers = other.layers;
    shapes = other.shapes;
    points = other.points;

    // Take the new references before giving back the old ones: the lists
    // may share glyphs.
    for (Glyph* g : other.glyphs_)
        if (g)
            g->retain();
    releaseGlyphs();
    glyphs_ = other.glyphs_;
    listed_ = other.listed_;
    order_ = other.order_;
    orderInverse_ = other.orderInverse_;
    indexValid_ = other.indexValid_;
    glyphIndex_ = other.glyphIndex_;
    entered_ = other.entered_;
    orderedByUnicodeValid_ = false;
    glyphsById_ = other.glyphsById_;
    glyphsByName_ = other.glyphsByName_;
    glyphsByNameId_ = other.glyphsByNameId_;
    glyphsByUnicode_ = other.glyphsByUnicode_;

    layout = other.layout;  // the holder keeps this font and its style
    kerning = other.kerning;
}

void Font::clearMasterData()
{
    masterKerning.clear();
    masterHinting.clear();
}

// ---- raw tables and layout ------------------------------------------------

void Font::dropLayoutTables()
{
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "JSTF"})
        tables.erase(tag);
}

void Font::dropHintingTables()
{
    for (const char* tag : {"cvt", "prep", "fpgm"})
        tables.erase(tag);
    for (Glyph* g : glyphs_)
        if (g)
            if (TrueTypeData* tt = g->trueTypeData())
                tt->clearInstructions();
}

bool Font::hasLayoutFeatures() const
{
    const otl::LayoutFea* model = existingLayoutFea();
    return model && !model->isEmpty();
}

bool Font::hasFeatureTexts() const
{
    const otl::LayoutFea* model = existingLayoutFea();
    return model && model->hasFeatureTexts();
}

bool Font::hasCompiledLayout() const { return layout.hasCompiledLayout(); }

void Font::setLayoutHolder(const FontLayoutHolder& other)
{
    layout = other;
}

bool Font::makeKernFeature(bool addClasses)
{
    if (kerning.pairs().empty())
        return false;
    if (hasLayoutFeatures() && existingLayoutFea()->hasFeature("kern"))
        return false;
    return layoutFea()->makeKernFeature(kerning, addClasses);
}

bool Font::extractKernFeature(bool asGroups)
{
    if (!hasLayoutFeatures() || !existingLayoutFea()->hasFeature("kern"))
        return false;
    return existingLayoutFea()->extractKerning(kerning, asGroups);
}

// ---- font-wide operations -------------------------------------------------

void Font::scale(double factor)
{
    if (factor == 0.0 || factor == 1.0 || !std::isfinite(factor))
        return;
    kerning.scale(factor);
    const Matrix m(factor, 0, 0, factor, 0, 0);
    for (Glyph* g : glyphs_)
        if (g)
            g->transform(m, true);
}

Rect Font::boundingBox(const Matrix& matrix) const
{
    // Components resolve by name for every glyph: a name map, keeping the
    // first glyph of each name as a scan of the list would find it, spares
    // a scan of the whole list for each component.
    std::map<std::string, Glyph*> firstByName;
    for (Glyph* g : glyphs_)
        if (g && !g->name.empty())
            firstByName.emplace(g->name, g);
    const GlyphsR source(&firstByName);
    Rect box;
    for (const Glyph* g : glyphs_)
        if (g)
            box.unite(g->boundingBox(source, matrix, true, false));
    return box;
}

namespace {

// The mean of a glyph measure over the non-null glyphs (0 without glyphs).
template <class Measure>
double averageOver(const std::vector<Glyph*>& glyphs, Measure measure)
{
    double sum = 0.0;
    int32_t counted = 0;
    for (Glyph* g : glyphs) {
        if (!g)
            continue;
        sum += measure(*g);
        ++counted;
    }
    return counted ? sum / counted : 0.0;
}

} // namespace

double Font::averageWidth() const
{
    return averageOver(glyphs_, [](Glyph& g) { return g.getWidth(); });
}

double Font::averageHeight() const
{
    return averageOver(glyphs_, [](Glyph& g) { return g.getHeight(); });
}

bool Font::hasPictures(bool includePictureData) const
{
    for (const Glyph* g : glyphs_)
        if (g && g->sarnixData() && g->sarnixData()->hasPictures(includePictureData))
            return true;
    return false;
}

bool Font::hasPictureData() const
{
    for (const Glyph* g : glyphs_)
        if (g && g->sarnixData() && g->sarnixData()->hasPictureData())
            return true;
    return false;
}

bool Font::hasColors() const
{
    for (const Glyph* g : glyphs_)
        if (g && g->sarnixData() && g->sarnixData()->hasColors())
            return true;
    return false;
}

bool Font::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginFont(name, glyphCount()))
        return false;
    if (!transfer.copyFont(*this)) {
        transfer.setPoints(static_cast<int>(points.size()), points.data());
        for (const auto& [key, bytes] : tables)
            transfer.addTable(key, bytes);
        hinting.applyTransfer(transfer);
        kerning.visitPlainPairs(transfer);
        masterLayer.applyTransfer(transfer);
        for (const Glyph* g : glyphs_)
            if (g)
                g->applyTransfer(transfer);
    }
    transfer.endFont();
    return true;
}

} // namespace sx
