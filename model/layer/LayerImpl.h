#pragma once

// LayerImpl: one layer of a glyph: its name (the object name), display flags,
// own advances and metrics expressions, mark and note, and its owner glyph.
// Shapes, guides, anchors and hinting are held by the layer's later parts.

#include "model/core/HistObject.h"
#include "model/core/WritePreparation.h"

#include <QColor>
#include <QHash>

class GlyphImpl;

class LayerImpl : public HistObjectImpl, public LayerWriteAccess {
public:
    static constexpr int Kind = 61;

    // Clone flags read by the layer itself.
    enum CloneFlags : unsigned {
        cloneProperties = 0x1000,
    };

    LayerImpl();
    explicit LayerImpl(GlyphImpl* owner);
    ~LayerImpl() override;

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("layer"); }
    void release() override;
    bxObject clone() override;

    // Copies the parts selected by the flags into target; nothing for null.
    void cloneInto(LayerImpl* target, unsigned flags, QHash<ObjectImpl*, bxObject>& map) const;

    // The owner glyph. The back reference holds no count (a counted one
    // would keep glyph and layers alive through each other); instead the
    // glyph knows every layer that points at it and clears them when it is
    // deleted.
    GlyphImpl* glyph() const { return m_glyph; }
    void setGlyph(GlyphImpl* glyph);

    double opacity = 1.0;
    bool isLocked = false;
    bool isVisible = true;
    bool isService = false;
    bool isWireframe = false;
    QColor wireframeColor;
    bool hasMark = false;
    qint32 mark = 0;
    bool hasAdvanceWidth = false;
    bool hasAdvanceHeight = false;
    double advanceWidth = 0;
    double advanceHeight = 0;
    QString metricsWidth;
    QString metricsLeft;
    QString metricsRight;
    bool hasMetricsWidth = false;
    bool hasMetricsLeft = false;
    bool hasMetricsRight = false;
    qint32 wireframeColorIx = -1;
    QString note;
    // An automatic layer is rebuilt from its recipe; its elements' placement
    // is its own and never moved into shared element data.
    bool isAutoLayer = false;
    QString sourceLocation;

    // Package writes store the wireframe colour as an index into the
    // write's colour table (ShapesPropsCounter).
    QColor currentWireframeColor() const override { return wireframeColor; }
    void setWireframeColorIndex(int index) override { wireframeColorIx = index; }

    // The palette colour of an index (hue steps of 70 degrees, value rising
    // every five indexes).
    static QColor paletteColor(int index);

private:
    GlyphImpl* m_glyph = nullptr;
};
