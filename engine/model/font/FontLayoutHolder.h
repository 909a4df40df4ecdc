#pragma once
// The part of an engine font that holds its OpenType layout model (created
// on first use, for the font and the style it is paired with) and its
// metrics classes.

#include <cstdint>
#include <list>
#include <memory>

#include "engine/model/kerning/MetricsClass.h"

namespace otl {
class LayoutFea;
}

namespace sx {

class Font;
class Kerning;
class KerningGroups;
class Style;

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

    bool hasFeature(const std::string& tag) const;
    Kerning* kerning() const;
    KerningGroups* kerningGroups() const;

private:
    std::unique_ptr<otl::LayoutFea> makeModel() const;

    std::unique_ptr<otl::LayoutFea> layout_;
    Font* font_ = nullptr;
    Style* style_ = nullptr;
};

} // namespace sx
