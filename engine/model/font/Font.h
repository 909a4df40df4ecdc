#pragma once
// The engine's font: the owner of the glyphs that readers fill and writers
// read, with the font-wide data that belongs to the outlines (hinting, raw
// tables kept from the source file, the master layer, kerning, glyph groups
// and the OpenType layout model). Names and metrics live in sx::Style; a
// font and its style travel together as an sx::FontFace.
//
// Glyphs are kept in one list in font order. Every lookup goes through an
// index (by position, id, name, name id and Unicode value) that is rebuilt
// lazily from the list, so bulk changes cost one rebuild at the next
// lookup. When several glyphs share a key, the later one in the list wins.

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/model/font/FontHinting.h"
#include "engine/model/font/FontLayoutHolder.h"
#include "engine/model/font/GlyphNameIndex.h"
#include "engine/model/kerning/GlyphGroups.h"
#include "engine/model/font/GlyphRecipes.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/base/FlatHashMap.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Object.h"
#include "engine/model/base/Point.h"
#include "engine/model/base/Rect.h"
#include "engine/model/outline/Shape.h"

namespace otl {
class LayoutFea;
}

namespace sx {

class FontDimensions;
class Glyph;
class Style;
class Transfer;

// Sort methods of sortOrder and fixOrdering.
enum GlyphSortMethod : int32_t {
    SortNone = 0,
    SortByName = 1,
    SortByUnicode = 2,
    SortByIndex = 3,
    SortByIndexReverse = 4,
};

// A group as exchanged with callers of the font's group operations.
struct GroupRecord {
    std::string keyGlyph;
    int32_t mode = FeaClassGroupMode;
    GlyphIdList glyphs;
};

// A Unicode variation sequence: a base character followed by a variation
// selector shows the named glyph, or the base's own glyph when the name is
// empty.
struct VariationSequence {
    int32_t base = 0;
    int32_t selector = 0;
    std::string glyph;
};

// One entry of Font::listGroups.
struct GroupListEntry {
    uint32_t nameId = 0;
    std::string name;
    GlyphGroup* group = nullptr;
};

class Font : public Object {
public:
    using Hinting = FontHinting;

    std::string name;
    Hinting hinting;
    std::vector<double> weightVector;  // legacy blend weights of the masters
    std::vector<Hinting> masterHinting;
    std::vector<Kerning> masterKerning;
    std::string path;  // the file the font was read from
    bool sourceFlagA = false;
    int16_t sourceValue = 0;
    bool sourceFlagB = false;
    uint32_t sourceFormat = 0;
    uint32_t sourceExtra = 0;
    std::string sourceText;
    std::tm created{};   // UTC
    std::tm modified{};  // UTC
    std::map<std::string, std::vector<uint8_t>> tables;  // raw tables, tag -> bytes
    // The glyph names by glyph id of the font file the raw tables came from
    // (empty when the font was not read from one): raw tables that number
    // glyphs only fit while the written glyphs keep this order.
    std::vector<std::string> sourceGlyphOrder;
    std::vector<VariationSequence> variationSequences;
    std::vector<int32_t> reservedA;
    std::vector<int32_t> reservedB;
    Layer masterLayer;  // font-wide guides and hints
    std::list<Layer> layers;
    std::map<std::string, Shape> shapes;
    std::vector<Point> points;
    FontLayoutHolder layout;
    Kerning kerning;
    GlyphGroups groups;

    Font();
    // The copy lists the same glyph objects and holds its own reference on
    // each; its layout holder and group view refer to the copy.
    Font(const Font& other);
    Font& operator=(const Font& other);
    ~Font() override;

    // Fonts are not cloned through the object interface.
    Object* clone() const override { return nullptr; }

    void clearMasterData();

    // ---- glyph list (FontGlyphList.cpp) ----
    const std::vector<Glyph*>& glyphs() const { return glyphs_; }
    int32_t glyphCount() const { return static_cast<int32_t>(glyphs_.size()); }
    // Component names resolve against the font's glyph list.
    GlyphsR glyphSource() const { return GlyphsR(&glyphs_); }

    // False for null and for a glyph already listed. The font takes over the
    // caller's reference; a valid index stays valid.
    bool addGlyph(Glyph* glyph);
    // Appends without the duplicate test (readers); null entries allowed.
    void appendGlyph(Glyph* glyph);
    // False when absent. Drops the stored layout tables; the font's
    // reference passes to the caller.
    bool removeGlyph(Glyph* glyph, bool rebuild);
    // Gives back every glyph and empties the list; the index is emptied too
    // (it would point at glyphs that may be gone).
    void releaseGlyphs();
    // The same as releaseGlyphs.
    void clearGlyphs();
    // The list position of the first entry equal to the pointer, or -1.
    int32_t findGlyphNode(const Glyph* glyph) const;
    // The list position of the glyph of that name (the later one of
    // several, as the index keeps it), or -1; a scan, not the index.
    int32_t findGlyphNodeByName(const std::string& name) const;
    // Position of the glyph of the first of the names that a glyph has; -1.
    int32_t firstGlyphNamed(const char* const* names, int count) const;

    // ---- index ----
    void invalidateGlyphIndex();
    void rebuildGlyphIndex() const;
    bool indexValid() const { return indexValid_; }
    Glyph* glyphById(int32_t id) const;
    Glyph* glyphByName(const std::string& name, bool synonyms = false) const;
    Glyph* glyphByNameOrSynonym(const std::string& name) const;
    Glyph* glyphByNameId(uint32_t id) const;
    Glyph* glyphByUnicode(int32_t u) const;
    // Null when i is out of range.
    Glyph* glyphAt(int32_t i) const;
    // Gives the glyph a new name and moves it in the index by name and by
    // name id (no rebuild), so that many renames stay cheap.
    void renameGlyph(Glyph* glyph, const std::string& name);
    // The glyphs by Unicode value in value order (index rebuilt when stale),
    // for range look-ups; made from the index when first asked for.
    const std::map<int32_t, Glyph*>& glyphsByUnicode() const;

    // ---- glyph creation, Unicode values and names ----
    // The glyph of the (cleaned) name or of u, created and appended when
    // missing; null for an empty name with u = -1. New glyphs are not
    // entered in the index.
    Glyph* glyphForNameOrUnicode(const std::string& name, int32_t u);
    void assignUnicodeFromName(Glyph* glyph);
    // The first glyph in list order wins a value.
    void generateUnicodes(bool keepExisting);
    void removeUnicodeEverywhere(int32_t u);
    // Renames later glyphs whose name is already a key of names (name.1,
    // name.2, ...); names receives name -> list position. An unnamed glyph
    // first gets the standard name of the first of its Unicode values that
    // no glyph has, else "_1", "_2", ... (the first that no glyph has).
    void makeGlyphNamesUnique(std::map<std::string, int32_t>& names);

    // ---- orders (FontOrdering.cpp, GlyphSort.cpp) ----
    const std::vector<int32_t>& order() const { return order_; }
    const std::vector<int32_t>& orderInverse() const { return orderInverse_; }
    // Display order by method; the list is not reordered.
    void sortOrder(int32_t method);
    // Display order by the caller's comparison of (package, a, b, value).
    using CustomCompare = bool (*)(void* package, const Glyph* a, const Glyph* b, int32_t value);
    void sortGlyphsCustom(void* package, int32_t value, CustomCompare compare);
    // Puts .notdef, the null glyph, the carriage return and the space first
    // (creating missing ones as asked) and sorts the rest. True when the
    // list changed. Stored layout tables are dropped when positions change.
    bool fixOrdering(double unitsPerEm, bool createMissing, int32_t sortMethod);

    // ---- raw tables and layout ----
    void dropLayoutTables();
    void dropHintingTables();
    otl::LayoutFea* layoutFea() { return layout.layoutFea(); }
    otl::LayoutFea* existingLayoutFea() const { return layout.existingLayoutFea(); }
    bool hasLayoutFeatures() const;
    bool hasFeatureTexts() const;
    // The layout model exists and holds compiled tables.
    bool hasCompiledLayout() const;
    void setLayoutFea(const otl::LayoutFea* model) { layout.setLayoutFea(model); }
    void setLayoutHolder(const FontLayoutHolder& other);
    void setKerning(const Kerning& record) { kerning = record; }
    // False without kerning pairs, and when the layout already has a
    // feature "kern"; otherwise the kern feature is made (model created).
    bool makeKernFeature(bool addClasses);
    // False unless the layout model exists, is not empty and has a feature
    // "kern"; otherwise that feature's pairs are read into the kerning
    // (asGroups keeps class rules as kerning groups) and the reading's
    // answer is returned.
    bool extractKernFeature(bool asGroups);

    // ---- groups (FontGroups.cpp) ----
    bool groupRecord(uint32_t id, GroupRecord& record) const;
    bool setGroupRecord(uint32_t id, const GroupRecord& record);
    FeaClasses* featureClasses() const;
    GlyphGroup* addGroup(const std::string& name, const GlyphIdList& glyphIds, int32_t mode);
    void removeGroup(uint32_t id, bool expand);
    void removeGroups(const std::set<uint32_t>& ids, bool expand);
    void removeAllGroups();
    bool renameGroup(uint32_t oldId, uint32_t newId);
    void replaceGroupLinks(int32_t oldId, int32_t newId);
    void listGroups(std::vector<GroupListEntry>& out) const;
    void allGroups(std::vector<GlyphGroup*>& out) const;
    uint32_t groupCount() const;
    void glyphsOfGroup(uint32_t id, GlyphIdList& out) const;
    // Sets every glyph's kerningLeft/kerningRight from the record's groups;
    // a glyph in two groups of one side links to the later group.
    void linkKerningGroups(const Kerning& record);

    // ---- font-wide operations ----
    // Nothing for 0 and 1; scales the kerning and every glyph.
    void scale(double factor);
    Rect boundingBox(const Matrix& matrix = Matrix()) const;
    // Over the non-null glyphs: averages of the widths and heights of
    // their active layers (0 without glyphs).
    double averageWidth() const;
    double averageHeight() const;
    void calculateSafeZones() {}
    bool hasPictures(bool includePictureData) const;
    bool hasPictureData() const;
    bool hasColors() const;

    // ---- measurements from reference glyphs (FontMeasurements.cpp) ----
    // Angles in degrees. Failures give 0 (curve tension: 0.6).
    double estimateItalicAngle() const;
    double estimateCaretOffset(double angle, double height, const std::string& layerName) const;
    double measureHorizontalStem() const;
    double measureVerticalStem(double angle) const;
    double estimateCurveTension(const std::string& layerName) const;
    // The components that make the glyph of u or name: the glyph itself,
    // else the glyphs of the decomposition (marks centred on the base's
    // advance), else the parts of a name joined by "+" (marks) and "_".
    // glyphs and offsets are replaced; width is the advance of the result.
    bool componentsFor(int32_t u, const std::vector<int32_t>& decomposition, const std::string& glyphName,
                       const GlyphBoxCallback& measure, std::vector<Glyph*>& glyphs,
                       std::vector<Point>& offsets, double& width) const;

    // ---- composition from recipes (FontRecipes.cpp) ----
    // A new glyph (one reference, not added to the font) built from the
    // name or recipe; null when nothing could be built.
    Glyph* composeGlyph(void* owner, const std::string& nameOrRecipe, const std::string& targetName,
                        const std::string& layerName, const FontDimensions& dimensions,
                        const GlyphBoxCallback& box, const GlyphPlaceCallback& place, bool rightToLeft,
                        int flags);
    // The first alias-table recipe of the name whose components all exist,
    // cut to maxLength; false when none.
    bool findRecipe(const std::string& glyphName, std::string& text, size_t maxLength, bool bySynonyms) const;
    // findRecipe with exact names, else with synonyms.
    bool findRecipeAnyMatch(const std::string& glyphName, std::string& text, size_t maxLength) const;
    bool recipeComponentsExist(const std::string& recipe, bool bySynonyms) const;
    bool copyGlyphAs(void* owner, Glyph* newGlyph, const std::string& newName, const Glyph* source,
                     const GlyphPlaceCallback& place, const std::string& layerName) const;
    Rect componentBox(const GlyphBoxCallback& box, const Glyph& glyph, const Matrix& matrix,
                      const std::string& layerName) const;

    // beginFont (false ends the walk); unless copyFont takes the whole font:
    // the point list, the raw tables in tag order, the hinting record, every
    // expanded kerning pair, the master layer and every glyph; endFont.
    // False when beginFont declined.
    bool applyTransfer(Transfer& transfer) const;

    // "<font name=..>", the master layer, and the dictionary "glyphs" from
    // glyph name to a unique file name + ".xml"; files receives file name ->
    // glyph with one reference each (released by the caller; emptied and
    // released first). False, with nothing written and files untouched,
    // when a glyph has no name or two glyphs share one: make the names
    // unique first (makeGlyphNamesUnique).
    bool writeXml(std::ostream& out, std::map<std::string, Glyph*>& files) const;

private:
    void copyMembers(const Font& other);
    void enterInIndex(Glyph* glyph, int32_t position) const;
    // Enters the glyphs listed in glyphIndex_ since the last entry.
    void enterPending() const;
    // A valid index with every listed glyph entered.
    void ensureGlyphIndex() const;
    void insertGlyphAt(int32_t position, Glyph* glyph);
    void moveGlyph(int32_t from, int32_t to);

    std::vector<Glyph*> glyphs_;
    FlatHashMap<const Glyph*, int32_t> listed_;  // glyph -> times listed (0: not listed)
    std::vector<int32_t> order_;
    std::vector<int32_t> orderInverse_;

    // The index: a cache over glyphs_, rebuilt by lookups when stale (a
    // 65,535-glyph font rebuilds it on opening and after reordering).
    mutable bool indexValid_ = false;
    mutable std::vector<Glyph*> glyphIndex_;
    mutable size_t entered_ = 0;  // entries of glyphIndex_ entered in the maps
    mutable std::map<int32_t, Glyph*> orderedByUnicode_;  // glyphsByUnicode's answer
    mutable bool orderedByUnicodeValid_ = false;
    mutable FlatHashMap<int32_t, Glyph*> glyphsById_;
    mutable GlyphNameIndex glyphsByName_;
    mutable FlatHashMap<uint32_t, Glyph*> glyphsByNameId_;
    mutable FlatHashMap<int32_t, Glyph*> glyphsByUnicode_;
};

} // namespace sx
