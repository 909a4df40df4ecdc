#include "engine/opentype/LayoutFea.h"

#include <fstream>
#include <iostream>
#include <istream>
#include <iterator>
#include <sstream>

#include "engine/model/font/Font.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/names/TagNameTable.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/KernFeatureReader.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/LayoutFeaWriter.h"

namespace otl {

LayoutFea::LayoutFea(sx::Font* font, sx::Font* targetFont, sx::Style* style, sx::Style* targetStyle,
                     const std::string& tagNamesPath)
    : font_(font), targetFont_(targetFont), style_(style), targetStyle_(targetStyle)
{
    if (sx::TagNameTable::entries().empty())
        sx::TagNameTable::loadBuiltIn();
    if (!tagNamesPath.empty()) {
        std::ifstream list(tagNamesPath, std::ios::binary);
        if (list)
            sx::TagNameTable::read(list);
    }
}

LayoutFea::~LayoutFea()
{
    classes_.clear();
}

LayoutFea& LayoutFea::assign(const LayoutFea& other)
{
    if (&other == this)
        return *this;
    if (other.texts_)
        texts_ = std::make_unique<FeaTextData>(*other.texts_);
    else
        texts_.reset();
    classes_ = other.classes_;
    if (other.compiled_)
        compiledData().assign(*other.compiled_);
    else
        compiled_.reset();
    return *this;
}

void LayoutFea::clear()
{
    clearFeatureTexts(true);
    classes_.clear();
    if (compiled_)
        compiled_->clear();
}

bool LayoutFea::hasCompiledData() const { return compiled_ && !compiled_->isEmpty(); }

bool LayoutFea::writeXml(std::ostream& out, bool frame) const
{
    return compiled_ ? compiled_->writeXml(out, frame) : true;
}

FeaBinData& LayoutFea::compiledData()
{
    if (!compiled_) {
        compiled_ = std::make_unique<FeaBinData>(font_);
        compiled_->setStyle(style_);
    }
    return *compiled_;
}

bool LayoutFea::loadCompiledTables(GlyphIdRemap& renames)
{
    if (!targetFont_)
        return false;
    FeaBinData& data = compiledData();
    data.clear();
    const GlyphIndexMap map(targetFont_->glyphs());
    bool ok = true;
    for (int32_t kind : {kGSUB, kGPOS, kGDEF}) {
        auto stored = targetFont_->tables.find(kind == kGSUB ? "GSUB" : kind == kGPOS ? "GPOS" : "GDEF");
        if (stored == targetFont_->tables.end())
            continue;
        std::istringstream bytes(std::string(stored->second.begin(), stored->second.end()));
        ot::Stream stream(&bytes, nullptr);
        const bool read = data.readTable(stream, kind, map);
        if (read && kind == kGDEF)
            data.gdef.applyToFont(*targetFont_);
        ok = ok && read;
    }
    // Glyphs the font leaves unnamed take names from what produces them;
    // the layout follows the new names.
    data.gsub.proposeGlyphNames(targetFont_, renames);
    if (!renames.empty()) {
        data.gsub.remapGlyphs(renames);
        data.gpos.remapGlyphs(renames);
        data.gdef.remapGlyphs(renames);
    }
    // The mark attachment of the compiled layout becomes the glyphs'
    // anchors, from which the mark features are made again.
    data.makeGlyphAnchors(targetFont_);
    return ok;
}

void LayoutFea::setStyle(sx::Style* style)
{
    style_ = targetStyle_ = style;
    if (compiled_)
        compiled_->setStyle(style);
}

bool LayoutFea::isEmpty() const
{
    if (hasFeatureTexts())
        return false;
    return classes_.isEmpty();
}

bool LayoutFea::hasFeatureTexts() const
{
    return texts_ && !texts_->isEmpty();
}

std::vector<std::string> LayoutFea::featureTags() const
{
    return texts_ ? texts_->featureTags() : std::vector<std::string>();
}

bool LayoutFea::hasFeature(const std::string& tag) const
{
    const std::string wanted = tag.substr(0, 4);
    for (const std::string& t : featureTags())
        if (t == wanted)
            return true;
    return false;
}

FeaTextData& LayoutFea::ensureTexts()
{
    if (!texts_)
        texts_ = std::make_unique<FeaTextData>();
    return *texts_;
}

void LayoutFea::setPrefix(const std::string& text)
{
    ensureTexts().setPrefix(text);
}

void LayoutFea::setFeature(const std::string& tag, const std::string& text)
{
    ensureTexts().putFeature(tag, text);
}

void LayoutFea::readFeatureTexts(std::istream& in, bool replace)
{
    FeaTextData& texts = ensureTexts();
    if (replace)
        texts.clear();
    in.clear();
    in.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    texts.read(text);
}

void LayoutFea::removeFeatureText(const std::string& tag)
{
    if (texts_)
        texts_->removeFeature(tag);
}

void LayoutFea::clearFeatureTexts(bool alsoClasses)
{
    texts_.reset();
    if (alsoClasses)
        classes_.mainList().clear();
}

bool LayoutFea::writeTexts(std::ostream& out) const
{
    if (!texts_)
        return false;
    texts_->write(out);
    return true;
}

bool LayoutFea::featuresFromBinary(const sxOpt_OTExportFeaFile* options)
{
    if (!hasCompiledData())
        return false;
    std::stringstream text;
    const sxOpt_OTExportFeaFile defaults;
    ot_fea_layout::LayoutFeaWriter writer;
    if (!writer.write(compiledData(), options ? *options : defaults, text))
        return false;
    readFeatureTexts(text, true);
    return true;
}

bool LayoutFea::writeFeatureFile(const sxOpt_OTExportFeaFile* options, std::ostream& out)
{
    if (hasFeatureTexts())
        return writeTexts(out);
    const sxOpt_OTExportFeaFile defaults;
    ot_fea_layout::LayoutFeaWriter writer;
    return writer.write(compiledData(), options ? *options : defaults, out);
}

sx::FeaClass* LayoutFea::addClass(const std::string& name, const sx::GlyphIdList& ids)
{
    return classes_.addClass(name, ids);
}

void LayoutFea::removeClass(uint32_t nameId)
{
    classes_.removeClass(nameId);
}

void LayoutFea::clearClasses()
{
    classes_.mainList().clear();
}

bool LayoutFea::renameClass(uint32_t oldId, uint32_t newId)
{
    if (classes_.classById(newId))
        return false;
    sx::FeaClass* fc = classes_.find(oldId);
    if (!fc)
        return false;
    fc->nameId = newId;
    return true;
}

bool LayoutFea::makeKernFeature(const sx::Kerning& kerning, bool addClasses)
{
    const bool whole = !hasFeatureTexts();
    std::ostringstream out;
    if (!sx::Kerning::writeKernFeature(kerning, out, classes_, whole, addClasses))
        return false;
    if (whole) {
        std::istringstream in(out.str());
        readFeatureTexts(in, true);
    } else {
        setFeature("kern", out.str());
    }
    return true;
}

bool LayoutFea::extractKerning(sx::Kerning& kerning, bool asGroups)
{
    KernFeatureError error;
    if (!texts_) {
        error.message = "the feature kern is missing";
    } else if (readKernFeature(*texts_, kerning, asGroups, error)) {
        return true;
    }
    sx::logStream() << "Fea compilation error: " << error.message << " (kern, line " << error.line << ")" << std::endl;
    return false;
}

void LayoutFea::storeCompiledTables()
{
    if (!targetFont_)
        return;
    targetFont_->dropLayoutTables();
    if (!compiled_)
        return;
    const GlyphIndexMap map(targetFont_->glyphs());
    for (int32_t kind : {kGSUB, kGPOS, kGDEF}) {
        if (!compiled_->hasTable(kind))
            continue;
        std::stringstream bytes;
        ot::Stream stream(nullptr, &bytes);
        if (!compiled_->writeTable(stream, kind, map))
            continue;
        const std::string table = bytes.str();
        targetFont_->tables[kind == kGSUB ? "GSUB" : kind == kGPOS ? "GPOS" : "GDEF"] =
            std::vector<uint8_t>(table.begin(), table.end());
    }
}

} // namespace otl
