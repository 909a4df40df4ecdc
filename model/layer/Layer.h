#pragma once

// bxLayer: the value handle of a layer (kind 61). It adds methods only; the
// state lives in LayerImpl. A null or released handle answers empty values
// and ignores setters.

#include "model/core/Object.h"

#include "model/shape/Shape.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QTransform>

class LayerImpl;
class bxGlyph;

class bxLayer : public bxObject {
public:
    bxLayer() = default;
    bxLayer(const bxLayer& other) = default;
    // A handle to the object when it is a layer; a null handle otherwise.
    explicit bxLayer(const bxObject& object);
    explicit bxLayer(LayerImpl* impl);
    bxLayer& operator=(const bxLayer& other) = default;

    // A new layer without a glyph, optionally named.
    static bxLayer create(const QString& name = QString());
    // A new layer owned by the glyph.
    static bxLayer createFor(const bxGlyph& glyph);

    LayerImpl* layerImpl() const;

    bxGlyph glyph() const;
    // Makes the glyph the owner (a null glyph clears it).
    void setGlyph(const bxGlyph& glyph);

    bool isVisible() const;
    void setVisible(bool visible);
    bool isLocked() const;
    void setLocked(bool locked);
    bool isService() const;
    void setService(bool service);
    // The name starts with "mask", letter case ignored.
    bool isMask() const;

    // Display state as painters read it (LayerDisplay.cpp).
    // The layer kind test of masks (the same prefix as isMask).
    bool isMaskLayer() const;
    // The glyph's active layer is this one.
    bool isActive() const;
    // Effective visibility: the active layer is visible; a layer without the
    // visible flag is not; a mask follows the layer it masks (the name after
    // "mask" and one "."; the glyph's first non-mask layer for a bare
    // "mask"), and is visible when there is none; any other layer is visible.
    bool isVisibleA() const;
    // The service flag, except that an active mask layer is no service layer.
    bool isServiceMA() const;
    bool isWireframe() const;
    void setWireframe(bool wireframe);
    QColor wireframeColor() const;
    QTransform transform() const;
    double opacity() const;
    QList<bxShape> shapes() const;
    // The union of the element ink boxes under the layer transform then tx.
    QRectF inkBox(const QTransform& tx = QTransform()) const;

    bool hasAdvanceWidth() const;
    // The own advance width when set, else the glyph's, else 0.
    double advanceWidth() const;
    // Sets the own advance width.
    void setAdvanceWidth(double width);

    // LayerImpl::removeShape; false for a null layer.
    bool removeShape(const bxObject& shape, bool recursive = true, bool releaseIncludes = false) const;

    // A new layer copied with the flags; the map receives copied parts.
    bxLayer cloneCustom(unsigned flags, QHash<ObjectImpl*, bxObject>& map) const;
};
