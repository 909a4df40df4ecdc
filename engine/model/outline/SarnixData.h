#pragma once

#include <list>
#include <string>

#include "engine/model/glyph/GlyphData.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/base/Matrix.h"

namespace sx {

class ComponentBoxWalk;
class TrueTypeData;
class Transfer;

// The engine's own outline data: the glyph's layers with their shapes,
// contours, hints and metrics, and a cached bounding box.
class SarnixData : public GlyphData {
public:
    LayerList layers;

    SarnixData() = default;
    // From another kind: a TrueType outline goes into the body layer; a null
    // source marks the data invalid; other kinds leave it empty.
    explicit SarnixData(const GlyphData* source);

    Object* clone() const override;
    int32_t kind() const override { return dtSarnix; }
    void updated() override { resetBbox(); }
    bool hasBody(bool prepareExport) const override;
    bool hasPictures(bool includePictureData) const override;
    bool hasPictureData() const override;
    bool hasColors() const override;
    bool hasHints() const override;
    int32_t countPictures() const override;
    int32_t countShapes() const override;
    // Union of the boxes of the layers that are visible or active and not
    // service layers. Cached for one matrix and flag when no such layer has
    // components.
    Rect boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport) override;
    // The same union, measured within a walk that is already under way.
    Rect layersBox(ComponentBoxWalk& walk, const Matrix& matrix) const;
    void transform(const Matrix& matrix, bool layerFlag) override;
    SarnixData* getSarnixData() override { return this; }

    // First layer for an empty name; else the first of that name, byte for
    // byte when exact, else ignoring ASCII case.
    Layer* layerByName(const std::string& name, bool exact);
    LayerList::iterator layerPosition(const std::string& name, bool exact);
    // The layer named exactly "Body", else the first visible non-service
    // layer, else null.
    Layer* bodyLayer();
    Layer& ensureBodyLayer();
    // The layer of exactly that name (first layer for an empty name), added
    // when missing.
    Layer& ensureLayer(const std::string& name);
    // First active non-service layer, else the body layer; null without layers.
    Layer* activeLayer();
    const Layer* activeLayer() const;
    // The mask layer of the active layer ("mask.<active name>"), else the
    // last "mask..." layer; a new service layer "mask" at the front when
    // none exists and createIfMissing is set.
    Layer* maskLayer(bool createIfMissing);

    Contour& addContour(const Contour& contour);
    Shape& addShape(const Shape& shape);
    uint32_t countNodesContours(int32_t& contours) const;
    void checkContours();
    void resetBbox() { box_.empty = true; }
    // Drops closing duplicates (Contour::removeClosingDuplicate). Service
    // layers, a single layer and layers that are not compatible are handled
    // one by one; compatible layers lose a duplicate only where every one of
    // them has it, so they stay compatible. True when anything was removed.
    bool removeClosingDuplicates();
    // Replaces the body layer's shapes by the TrueType outline; with
    // impliedPoints a run of off-curve points gets the implied on-curve
    // point before every third one, so no run is longer than two.
    // Smooth flags and straight handles are then recomputed.
    void convertTrueType(const TrueTypeData& tt, bool impliedPoints);
    void applyTransfer(Transfer& transfer) const;

private:
    Rect box_;  // empty flag doubles as the stale mark
    Matrix boxMatrix_;
    bool boxFlag_ = true;
};

} // namespace sx
