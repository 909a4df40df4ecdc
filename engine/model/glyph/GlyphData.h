#pragma once

#include <cstdint>

#include "engine/model/base/Object.h"
#include "engine/model/base/Rect.h"

namespace sx {

class Glyph;
class GlyphsR;
class SarnixData;
struct Matrix;

// Data kinds of a glyph; a glyph holds at most one data object per kind.
enum DataKind : int32_t {
    dtNone = 0,
    dtSarnix = 1,    // SarnixData: the engine's layered outlines
    dtTrueType = 2,  // TrueTypeData: a "glyf" outline with instructions
    dtType1 = 3,     // no class in the engine
    dtCFF = 4,       // no class in the engine
    dtOndrel = 5,    // the application's own glyph
    dtBitmaps = 6,   // BitmapsData: rendered strikes
};

enum GlyphDataStatus : int32_t {
    gdsOK = 0,
    gdsInvalid = 1,  // any value other than 0 counts as invalid
};

// Base of the data objects a glyph holds, one per kind. The virtual
// operations let the glyph ask any kind about its content without knowing
// it; the base answers "nothing here".
class GlyphData : public Object {
public:
    int32_t status = gdsOK;

    virtual int32_t kind() const { return dtNone; }
    // The data was changed: caches become stale.
    virtual void updated() {}
    // Whether the glyph drops this data when another kind is modified.
    virtual bool modified() const { return true; }
    virtual bool hasBody(bool prepareExport) const { (void)prepareExport; return false; }
    virtual bool hasPictures(bool includePictureData) const { (void)includePictureData; return false; }
    virtual bool hasPictureData() const { return false; }
    virtual bool hasColors() const { return false; }
    virtual bool hasHints() const { return false; }
    virtual int32_t countPictures() const { return 0; }
    virtual int32_t countShapes() const { return 0; }
    virtual Rect boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport);
    // Tells the data its owner glyph (null: none).
    virtual void setParent(Glyph* glyph) { (void)glyph; }
    virtual void transform(const Matrix& matrix, bool layerFlag) { (void)matrix; (void)layerFlag; }
    // The data as engine outlines: this object for Sarnix data, a new object
    // owned by the caller for convertible kinds, else null.
    virtual SarnixData* getSarnixData() { return nullptr; }
};

} // namespace sx
