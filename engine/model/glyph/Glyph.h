#pragma once

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/model/outline/Anchor.h"
#include "engine/model/outline/Component.h"
#include "engine/model/glyph/GlyphData.h"
#include "engine/model/glyph/GlyphOtInfo.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Object.h"
#include "engine/model/base/Rect.h"

namespace sx {

struct Layer;
class SarnixData;
class TrueTypeData;
class Transfer;

// The engine's glyph: name, Unicode values, metric defaults, OpenType
// information, kerning-group links, components, carets, named values and
// one data object per data kind (layered outlines, TrueType data, bitmaps,
// the application's own data). Layers live in the SarnixData; metric and
// layer questions go to its active layer.
class Glyph : public Object {
public:
    using OtInfo = GlyphOtInfo;

    std::string name;
    uint32_t nameAtom = 0;  // id of name in otl::GlyphNameTable; set by setName
    std::vector<uint8_t> customData;
    Rect cachedBox;
    int32_t index = -1;  // position in the font when known
    int32_t mark = 0;    // mark colour (a hue); 0 = none
    std::map<std::string, std::string> tags;
    std::map<std::string, bool> flags;
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> notes;
    int32_t kerningLeft = 0;
    int32_t kerningRight = 0;
    std::vector<int32_t> unicodes;
    std::list<Component> components;
    OtInfo otInfo;
    std::vector<Caret> carets;
    int32_t id = 0;
    double width = 0.0;   // default advance width
    double height = 0.0;  // default advance height
    double vsb = 0.0;     // default vertical side bearing
    // Last modification, as the C library's broken-down local time; all
    // zero (year 1900) when unknown. Readers that know it fill it in.
    std::tm modifiedTime{};

    Glyph();
    explicit Glyph(const std::string& name);
    Glyph(const Glyph& other);
    Glyph& operator=(const Glyph&) = delete;
    ~Glyph() override;

    // Copies everything but the cached box; the copy gets a new id and index
    // -1. With deep, the data objects are replaced by clones of other's.
    void copyFrom(const Glyph& other, bool deep);
    void renewId();
    // The next id a new glyph would get.
    static int32_t peekNextId();

    // Names and Unicode values.
    void setName(const std::string& name);
    void addUnicode(int32_t u);
    void setUnicode(int32_t u);
    void removeUnicode(int32_t u);
    bool hasUnicode(int32_t u) const;
    // Empty, or "_" followed only by decimal digits.
    bool isGeneratedName() const;

    // Layers and metrics (through the Sarnix data).
    Layer* layerByName(const std::string& layerName);
    Layer* activeLayer();
    const Layer* activeLayer() const;
    double getWidth(const std::string& layerName = std::string());
    void setWidth(double value, const std::string& layerName = std::string());
    double getHeight(const std::string& layerName = std::string());
    void setHeight(double value, const std::string& layerName = std::string());
    double getVsb() const;
    void setVsb(double value);
    // Moves the outline so that its left edge is at value (nothing when it
    // is less than 0.1 away) and widens the active layer by the same amount.
    void setLeftMargin(const GlyphsR& glyphs, double value, const Matrix& matrix = Matrix());

    // Data by kind. setData takes over the caller's reference.
    bool hasData(int32_t kind) const;
    GlyphData* data(int32_t kind) const;
    void setData(GlyphData* d);
    // The data of the kind; Sarnix and TrueType data are created when
    // missing, other kinds answer null and add nothing.
    GlyphData* dataOfKind(int32_t kind);
    SarnixData* sarnixData() const;
    TrueTypeData* trueTypeData() const;
    SarnixData* ensureSarnixData();
    TrueTypeData* ensureTrueTypeData();
    // Kind 0 removes everything (true); otherwise false when absent.
    bool removeData(int32_t kind);
    bool keepData(int32_t kind);
    // The data of the kind changed: other data that follows it is dropped.
    void modified(int32_t kind);
    const std::map<int32_t, GlyphData*>& dataMap() const { return data_; }

    // Content, geometry and components.
    bool hasContent(bool prepareExport) const;
    Rect boundingBox(const GlyphsR& glyphs, const Matrix& matrix = Matrix(), bool prepareExport = false,
                     bool sarnixOnly = false) const;
    void transform(const Matrix& matrix, bool layerFlag);
    std::list<Component>::iterator findComponent(const std::string& baseName);
    bool decompose(const GlyphsR& glyphs);
    bool fixComposites(const GlyphsR& glyphs, bool fixRotation);
    // Copies the shapes of source's layer (the active one for an empty name)
    // into target's layer of that name ("Body" for an empty name).
    static void appendLayer(Glyph* target, const Glyph* source, const std::string& layerName,
                            const Matrix& matrix = Matrix());
    void applyTransfer(Transfer& transfer) const;
    void arrangeLayers(bool activateLast);
    bool removeClosingDuplicates();

    // The glyph element of the engine's glyph XML files.
    std::ostream& writeXml(std::ostream& out) const;

    // Deepest chain of component references followed by the bounding box,
    // decomposition and composite fixing.
    static constexpr int kMaxComponentDepth = 16;
    // Most shapes, hints and glyphs entered that decomposition may copy, and
    // most components that composite fixing may produce; past it the glyph
    // is left unchanged with a warning.
    static constexpr uint64_t kMaxExpandedParts = 100000;

private:
    void releaseAllData();

    std::map<int32_t, GlyphData*> data_;
};

} // namespace sx
