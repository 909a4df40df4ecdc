#include "engine/model/font/FontLayoutHolder.h"

#include "engine/model/font/Font.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutFea.h"

#include <ostream>

namespace sx {

FontLayoutHolder::FontLayoutHolder(Font* font) : font_(font) {}

FontLayoutHolder::FontLayoutHolder(const FontLayoutHolder& other) : font_(other.font_)
{
    *this = other;
}

FontLayoutHolder& FontLayoutHolder::operator=(const FontLayoutHolder& other)
{
    if (this == &other)
        return *this;
    value = other.value;
    metricsClasses = other.metricsClasses;
    if (other.layout_) {
        std::unique_ptr<otl::LayoutFea> model = makeModel();
        model->assign(*other.layout_);
        layout_ = std::move(model);
    } else {
        layout_.reset();
    }
    return *this;
}

FontLayoutHolder::~FontLayoutHolder() = default;

std::unique_ptr<otl::LayoutFea> FontLayoutHolder::makeModel() const
{
    return std::make_unique<otl::LayoutFea>(font_, font_, style_, style_, std::string());
}

otl::LayoutFea* FontLayoutHolder::layoutFea()
{
    if (!layout_)
        layout_ = makeModel();
    return layout_.get();
}

void FontLayoutHolder::setLayoutFea(const otl::LayoutFea* model)
{
    if (!model) {
        layout_.reset();
        return;
    }
    std::unique_ptr<otl::LayoutFea> copy = makeModel();
    copy->assign(*model);
    layout_ = std::move(copy);
    layout_->storeCompiledTables();
}

void FontLayoutHolder::setStyle(Style* style)
{
    style_ = style;
    if (layout_)
        layout_->setStyle(style);
}

bool FontLayoutHolder::readFeatures(std::istream& in, bool replace)
{
    try {
        layoutFea()->readFeatureTexts(in, replace);
        return true;
    } catch (const otl::LayoutAssertException& e) {
        otl::reportLayoutException(e);
    } catch (...) {
    }
    return false;
}

namespace {

void writeModelFeatures(otl::LayoutFea& model, std::ostream& out)
{
    if (model.hasFeatureTexts())
        model.writeTexts(out);
    else if (model.hasCompiledData())
        model.writeFeatureFile(nullptr, out);
}

} // namespace

bool FontLayoutHolder::writeFeatures(std::ostream& out)
{
    if (layout_)
        writeModelFeatures(*layout_, out);
    else
        writeModelFeatures(*makeModel(), out);
    return true;
}

void FontLayoutHolder::removeFeature(const std::string& tag)
{
    if (layout_)
        layout_->removeFeatureText(tag);
}

bool FontLayoutHolder::hasCompiledLayout() const
{
    return layout_ && layout_->hasCompiledData();
}

bool FontLayoutHolder::hasCompiledTable(int32_t kind) const
{
    const otl::FeaBinData* data = layout_ ? layout_->existingCompiledData() : nullptr;
    return data && data->hasTable(kind);
}

bool FontLayoutHolder::hasFeature(const std::string& tag) const
{
    return layout_ && layout_->hasFeature(tag);
}

Kerning* FontLayoutHolder::kerning() const
{
    return font_ ? &font_->kerning : nullptr;
}

KerningGroups* FontLayoutHolder::kerningGroups() const
{
    return font_ ? &font_->kerning.groups() : nullptr;
}

void FontLayoutHolder::kerningPairs(std::vector<NamedPair>& out) const
{
    out.clear();
    if (font_)
        font_->kerning.namedPlainPairs(out);
}

void FontLayoutHolder::setKerningPairs(const std::vector<NamedPair>& pairs)
{
    if (!font_)
        return;
    if (otl::GlyphNameTable::lastId() == 0)
        otl::GlyphNameTable::addNames(font_->glyphs());
    font_->kerning.setPlainPairs(pairs);
}

} // namespace sx
