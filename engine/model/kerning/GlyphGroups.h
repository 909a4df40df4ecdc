#pragma once
// One view over a font's two kinds of named glyph groups: the kerning
// groups of its kerning record and the feature classes of its layout model.
// Feature classes take part only when the font has layout features (a
// layout model that is not empty), except where noted.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/model/kerning/GlyphGroup.h"

namespace sx {

class FeaClass;
class FeaClasses;
class Font;
class KerningGroups;

// 1 and 2 unchanged, every other value 3 (both sides).
int32_t sideKind(int32_t kind);

class GlyphGroups : public GlyphGroupsBase {
public:
    explicit GlyphGroups(Font* font) : font_(font) {}
    // A view belongs to one font; the font rebinds it when copied.
    GlyphGroups(const GlyphGroups&) = delete;
    GlyphGroups& operator=(const GlyphGroups&) = delete;
    ~GlyphGroups() override;

    Font* font() const { return font_; }
    void setFont(Font* font) { font_ = font; }

    using GlyphGroupsBase::hasGroup;
    using GlyphGroupsBase::replaceGlyph;
    bool hasGroup(uint32_t nameId) const override;
    bool isEmpty() const override;
    uint32_t count() const override;
    // Feature classes are named whenever a layout model exists.
    void collectNames(std::set<std::string>& names) const override;
    bool remapGlyphs(const GlyphIdMap& map) override;
    bool replaceGlyph(uint32_t oldId, uint32_t newId) override;

    // The kerning group of the id, else (with layout features) the feature
    // class of the id in the main list, then in the extra list.
    GlyphGroup* findGroup(uint32_t nameId) const;
    // As findGroup, but feature classes of the main list only, whenever a
    // layout model exists.
    GlyphGroup* groupById(uint32_t nameId) const;
    GlyphGroup* groupByName(const std::string& name) const;
    bool hasGroupNamed(const std::string& name) const { return groupByName(name) != nullptr; }

    KerningGroups& kerningGroups() const;
    // Creates the layout model when missing.
    FeaClasses& featureClasses() const;
    // Null when the font has no layout model.
    FeaClasses* existingFeatureClasses() const;

    // Null when a group of the name exists. Kind 0 adds a feature class,
    // 1 and 2 a kerning group of that side, any other a both-sides group.
    GlyphGroup* addGroup(const std::string& name, const GlyphIdList& ids, int32_t kind);
    GlyphGroup* addKerningGroup(const std::string& name, const GlyphIdList& ids, int32_t kind);
    GlyphGroup* addFeatureClass(const std::string& name, const GlyphIdList& ids);
    // A copy of the group goes to the kerning groups or the class list;
    // false when a group of its id exists or the target refuses it.
    bool insertGroup(const GlyphGroup* group);
    void removeGroup(uint32_t nameId, bool expand);
    void removeGroups(const std::set<uint32_t>& nameIds, bool expand);
    void clear();
    // A feature class becomes a kerning group of the kind (members and key
    // glyph kept); a kerning group takes the side kind.
    bool setKind(const std::string& name, int32_t kind);
    // A kerning group becomes a feature class; its kerning pairs are kept
    // as pairs of its member glyphs.
    bool makeFeatureClass(const std::string& name);
    // Every kerning group, then every class of the main list when a layout
    // model exists.
    void forEach(const std::function<void(GlyphGroup&)>& visit) const;

private:
    bool hasLayoutFeatures() const;

    Font* font_ = nullptr;
};

} // namespace sx
