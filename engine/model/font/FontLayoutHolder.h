#pragma once
// The part of an engine font that holds its OpenType layout model (created
// on first use, for the font and the style it is paired with) and its
// metrics classes.

#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/kerning/MetricsClass.h"

namespace otl {
class LayoutFea;
}

namespace sx {

class Font;
class Kerning;
class KerningGroups;
class Style;
struct NamedPair;

class FontLayoutHolder {
public:
    std::list<MetricsClass> metricsClasses;
    int32_t value = 0;

    explicit FontLayoutHolder(Font* font);
    // The same font, no style; then the other's contents (operator=).
    FontLayoutHolder(const FontLayoutHolder& other);
    // Copies value, metrics classes and the layout model's contents (into a
    // new model built for this holder's font and style); a source without
    // model deletes this holder's model. Font and style links stay.
    FontLayoutHolder& operator=(const FontLayoutHolder& other);
    ~FontLayoutHolder();

    // Created on the first call.
    otl::LayoutFea* layoutFea();
    otl::LayoutFea* existingLayoutFea() const { return layout_.get(); }
    // Replaces the model by a new one that copies model (null deletes it);
    // the copy then stores its compiled tables in the font.
    void setLayoutFea(const otl::LayoutFea* model);

    Font* font() const { return font_; }
    Style* style() const { return style_; }
    void setFont(Font* font) { font_ = font; }
    // Also given to an existing model.
    void setStyle(Style* style);

    // Reads feature-file text into the model, created when missing. Any
    // failure answers false (a broken layout rule is also reported on the
    // engine's log); the model keeps what was read before it.
    bool readFeatures(std::istream& in, bool replace = true);
    // The feature texts as one feature file; a model without texts writes
    // its compiled layout as feature-file text (nothing when that is
    // empty). A font without a model writes what a fresh model for it holds
    // and stays without one.
    bool writeFeatures(std::ostream& out);

    bool hasFeature(const std::string& tag) const;
    // Removes the feature's text; nothing without a model.
    void removeFeature(const std::string& tag);
    // A model exists and holds compiled layout tables.
    bool hasCompiledLayout() const;
    // Kind 1 GSUB, 2 GPOS, 3 GDEF: the model's compiled layout holds that
    // table (false without a model).
    bool hasCompiledTable(int32_t kind) const;

    Kerning* kerning() const;
    KerningGroups* kerningGroups() const;
    // The font's kerning as glyph-name pairs with values.
    void kerningPairs(std::vector<NamedPair>& out) const;
    // Sets each pair; the font's glyph names get their ids first when the
    // glyph-name table is still empty.
    void setKerningPairs(const std::vector<NamedPair>& pairs);

private:
    std::unique_ptr<otl::LayoutFea> makeModel() const;

    std::unique_ptr<otl::LayoutFea> layout_;
    Font* font_ = nullptr;
    Style* style_ = nullptr;
};

} // namespace sx
