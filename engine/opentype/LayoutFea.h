#pragma once
// The OpenType layout of one engine font: the glyph classes of its features,
// the feature-file source cut into sections, and the compiled layout (GSUB,
// GPOS and GDEF in model form). Compiling the source into binary tables is
// not part of this model yet.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/kerning/FeaClasses.h"
#include "engine/opentype/Coverage.h"
#include "engine/opentype/FeaExportOptions.h"
#include "engine/opentype/FeaTextData.h"

namespace sx {
class Font;
class Kerning;
class Style;
}

namespace otl {

class FeaBinData;

class LayoutFea {
public:
    // A font's own layout has font = targetFont and style = targetStyle.
    // The first model fills the process-wide tag names with the built-in
    // ones; a non-empty path names a tag-name list read into them
    // (sx::TagNameTable).
    LayoutFea(sx::Font* font, sx::Font* targetFont, sx::Style* style, sx::Style* targetStyle,
              const std::string& tagNamesPath);
    ~LayoutFea();
    LayoutFea(const LayoutFea&) = delete;
    LayoutFea& operator=(const LayoutFea&) = delete;

    // Copies the other's texts and classes; the links stay this model's.
    LayoutFea& assign(const LayoutFea& other);
    // Drops the texts and the classes.
    void clear();
    void setStyle(sx::Style* style);

    sx::Font* font() const { return font_; }
    sx::Font* targetFont() const { return targetFont_; }
    sx::Style* style() const { return style_; }

    // True when there are no non-empty texts and no classes.
    bool isEmpty() const;
    // The compiled layout is not empty.
    bool hasCompiledData() const;
    // The layout XML document of the compiled layout (FeaBinData::writeXml);
    // true with nothing written when there is none.
    bool writeXml(std::ostream& out, bool frame) const;
    // The compiled layout, made on first use for this model's font.
    FeaBinData& compiledData();
    const FeaBinData* existingCompiledData() const { return compiled_.get(); }
    // Reads the target font's stored GSUB, GPOS and GDEF into the compiled
    // layout (replacing it), names the glyphs the substitutions produce
    // when the font leaves them unnamed (renames receives old -> new ids)
    // and applies the GDEF to the glyphs. False when a stored table is
    // damaged; what could be read is kept.
    bool loadCompiledTables(GlyphIdRemap& renames);
    bool hasFeatureTexts() const;
    // The feature tags of the texts (none without texts).
    std::vector<std::string> featureTags() const;
    // The tag's first four characters name a feature of the texts.
    bool hasFeature(const std::string& tag) const;
    // The texts, or null before the first text operation.
    const FeaTextData* texts() const { return texts_.get(); }

    // Text editing; each creates the texts when missing.
    void setPrefix(const std::string& text);
    void setFeature(const std::string& tag, const std::string& text);
    // Reads a whole feature-file text into the sections (replace empties the
    // texts first). Class definitions stay in the prefix text.
    void readFeatureTexts(std::istream& in, bool replace);
    void removeFeatureText(const std::string& tag);
    void clearFeatureTexts(bool alsoClasses);
    // Prefix and sections as one text; false without texts.
    bool writeTexts(std::ostream& out) const;
    // Replaces the texts by the compiled layout written as a feature file
    // (null options: the writer's defaults). False, texts unchanged, when
    // the compiled layout is empty or the writer stopped on a broken rule.
    bool featuresFromBinary(const sxOpt_OTExportFeaFile* options = nullptr);
    // The texts when there are any; otherwise the compiled layout as a
    // feature file (null options: the writer's defaults), false when a
    // broken rule stopped the writer.
    bool writeFeatureFile(const sxOpt_OTExportFeaFile* options, std::ostream& out);

    // Classes.
    sx::FeaClasses& classes() { return classes_; }
    const sx::FeaClasses& classes() const { return classes_; }
    sx::FeaClass* addClass(const std::string& name, const sx::GlyphIdList& ids);
    void removeClass(uint32_t nameId);
    void clearClasses();
    // False when the main list has the new id or no class has the old one.
    bool renameClass(uint32_t oldId, uint32_t newId);

    // The kerning as the feature "kern": without (non-empty) texts, a whole
    // feature file (header, language system, kern block) becomes the texts;
    // otherwise only the kern section is replaced or appended. With
    // addClasses the kerning classes are also added to this model's classes.
    bool makeKernFeature(const sx::Kerning& kerning, bool addClasses);
    // The pairs of the feature "kern" read into the kerning record, from the
    // feature text (KernFeatureReader.h; asGroups keeps class rules as
    // kerning groups). A fault is written to the standard output as
    // "Fea compilation error: " with its message and line; the record is
    // then left unchanged and the answer is false.
    bool extractKerning(sx::Kerning& kerning, bool asGroups);

    // Replaces the target font's stored GSUB, GPOS, GDEF and JSTF tables by
    // the compiled layout written for its glyph order (a table with nothing
    // to write is left out). Nothing without a target font.
    void storeCompiledTables();

private:
    FeaTextData& ensureTexts();

    sx::FeaClasses classes_;
    std::unique_ptr<FeaTextData> texts_;
    std::unique_ptr<FeaBinData> compiled_;
    sx::Font* font_ = nullptr;
    sx::Font* targetFont_ = nullptr;
    sx::Style* style_ = nullptr;
    sx::Style* targetStyle_ = nullptr;
};

} // namespace otl
