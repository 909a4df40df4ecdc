#pragma once

// bxGlyph: the value handle of a glyph (kind 62). It adds methods only; the
// state lives in GlyphImpl.

#include "model/core/Object.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QTransform>

namespace sx {
class FontFace;
class Glyph;
}

class GlyphImpl;
class bxLayer;
class bxPropertiesProcessor;

class bxGlyph : public bxObject {
public:
    bxGlyph() = default;
    bxGlyph(const bxGlyph& other) = default;
    // A handle to the object when it is a glyph; a null handle otherwise.
    explicit bxGlyph(const bxObject& object);
    explicit bxGlyph(GlyphImpl* impl);
    bxGlyph& operator=(const bxGlyph& other) = default;

    // A new glyph with an empty name and no engine glyph.
    static bxGlyph create(const QString& name = QString());

    // Null for a null or released handle.
    GlyphImpl* glyphImpl() const;

    // The engine glyph ids waiting for the model's change notice
    // (bxModel::notifyGlyphChanged queues them; main thread only).
    static void updateSxGlyph(quint32 sxGlyphId);
    static QSet<quint32> updatedSxGlyphs();
    static void clearUpdateSxGlyphs();

    // Engine side and boxes (GlyphOutlines.cpp); a null or released handle
    // answers null, empty or false and ignores the setter.
    void setSxPackage(sx::FontFace* package);
    sx::Glyph* sxGlyph(bool withData) const;
    QRectF bodyRect() const;
    QRectF inkBox(const QTransform& tx = QTransform()) const;
    bool hasBody() const;

    // Painting services (GlyphDisplay.cpp).
    // The engine glyph carries the application glyph it stands for.
    static bool hasInstance(const sx::Glyph* sxGlyph);
    // Engine data waits to be loaded into the layers.
    bool isSxDataPending() const;
    // Brings the glyph and its engine glyph in step: edits waiting to be
    // stored are written into the engine glyph's outline data; the ink box
    // is measured afresh.
    void syncSxGlyph() const;
    QList<bxLayer> layers() const;
    bxLayer activeLayer() const;
    // The advance width of the active layer (the glyph's own without one).
    double advanceWidth() const;

    // Special layers (GlyphSpecialLayers.cpp).
    // The preview state of the instance layer "#instance": 0 none, 1 stale
    // (to be recomputed), 2 current for the package's location.
    int previewState() const;
    void setPreviewState(int state) const;
    void invalidatePreview() const;
    // Recomputes a stale instance layer and answers the state; a state of 0
    // or 2 is answered unchanged. Without a current instance location the
    // layer "#instance" is removed and the state becomes 0.
    int updateInstanceLayer() const;
    // Removes the layer "#instance"; the preview state becomes 0. Returns 0.
    int removeInstanceLayer() const;
    // The mask of the active layer ("mask" for the body layer, else "mask."
    // and the layer's name), found or made first in the list, as a service
    // wireframe layer in the colour "color.mask_local"; a mask layer that is
    // active is its own mask. Null without an active layer.
    bxLayer ensureMaskLayer() const;
    // Orders the layers: ordinary layers in their order, each mask right
    // before its layer, other service layers after them, then "bw" and
    // "img" (hidden) last. With keepActive the active layer stays active
    // (else the last ordinary layer becomes active).
    void syncMaskLayers(bool keepActive) const;
    // Adds, first and active, a locked half-transparent layer "Bubble" with
    // a smooth outline around the active layer's outline, widened by the
    // margin to the left and right. False without package or active layer,
    // or when no height meets the outline.
    bool addBubbleLayer(double margin) const;

    // Glyph history (GlyphHistory.cpp); 0, empty or false for a null handle.
    bool hasChanges() const;
    QList<int> glyphHistoryStates(bool recollect) const;
    void collectGlyphHistoryStates() const;
    quint32 glyphHistoryIx() const;
    bool canSetGlyphHistoryIx(int a, int b) const;
    bool setGlyphHistoryIx(int a, int b) const;
    bool clearAboveGlyphHistory(int index) const;

    // The glyph's properties processor, made on first request
    // (GlyphPropertiesProcessor.cpp); null for a null handle.
    bxPropertiesProcessor propertiesProcessor() const;
};
