#pragma once

// LayerImpl: one layer of a glyph: its name (the object name), display flags,
// own advances and metrics expressions, mark and note, and its owner glyph.
// Shapes, guides, anchors and hinting are held by the layer's later parts.

#include "model/core/FontMetrics.h"
#include "model/core/GuideLine.h"
#include "model/core/HistObject.h"
#include "model/core/PinPoint.h"
#include "model/core/PropertiesProcessor.h"
#include "model/core/Property.h"
#include "model/layer/TTHCommand.h"
#include "model/core/WritePreparation.h"
#include "model/shape/Shape.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QTransform>

#include <memory>

namespace sx {
struct Layer;
class TrueTypeData;
}

class GlyphImpl;
class bxPackage;

class LayerImpl : public HistObjectImpl, public LayerWriteAccess {
public:
    static constexpr int Kind = 61;

    // Clone flags read by the layer itself.
    enum CloneFlags : unsigned {
        cloneElements = 0x100,
        cloneGuides = 0x200,
        cloneAnchors = 0x400,
        cloneTransform = 0x800,
        cloneProperties = 0x1000,
        cloneFlattened = 0x2000,
        cloneTrueType = 0x4000,
        // Every bit but flattening.
        cloneAll = ~0x2000u,
    };

    LayerImpl();
    explicit LayerImpl(GlyphImpl* owner);
    ~LayerImpl() override;

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("layer"); }
    // Walks the elements, then the guide lines.
    void accept(Visitor& visitor) override;
    // Announces the layer to the items hub.
    void aboutToDelete() override;
    void release() override;
    bxObject clone() override;

    // Copies the parts selected by the flags into target; nothing for null.
    void cloneInto(LayerImpl* target, unsigned flags, QHash<ObjectImpl*, bxObject>& map) const;
    // The element part of cloneInto (LayerShapes.cpp): the target's elements
    // are replaced by clones (0x100; the low flag bits go to the element
    // clone) or by flattened copies of the own contours (0x2000).
    void cloneElementsInto(LayerImpl* target, unsigned flags, QHash<ObjectImpl*, bxObject>& map) const;

    // The owner glyph. The back reference holds no count (a counted one
    // would keep glyph and layers alive through each other); instead the
    // glyph knows every layer that points at it and clears them when it is
    // deleted.
    GlyphImpl* glyph() const { return m_glyph; }
    // The owner glyph unless it was released.
    GlyphImpl* liveGlyph() const;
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
    QString autoRecipe;
    QString sourceLocation;

    // Package writes store the wireframe colour as an index into the
    // write's colour table (ShapesPropsCounter).
    QColor currentWireframeColor() const override { return wireframeColor; }
    void setWireframeColorIndex(int index) override { wireframeColorIx = index; }

    // The palette colour of an index (hue steps of 70 degrees, value rising
    // every five indexes).
    static QColor paletteColor(int index);

    // Elements, back to front, and the boxes measured over them
    // (LayerShapes.cpp).
    const QList<bxShape>& shapes() const { return m_shapes; }
    // Appends the element and makes the layer its owner; an element already
    // in the layer is added as a new element on the same data. A null
    // element for one without live shape data.
    bxShape addShape(const bxShape& shape);
    // Takes the element out of the layer: it loses its owner and leaves its
    // data's set of referring elements. With recursive, an element included
    // in a composite of the layer (at any depth) is taken out of that
    // composite instead. With releaseIncludes, a composite whose data only
    // it shows gives up its members (nested groups too) and its builder.
    // False when the element was found nowhere.
    bool removeShape(const bxShape& shape, bool recursive = true, bool releaseIncludes = false);
    // Stable sort of the elements with the order (a before b).
    void sortShapes(bool (*before)(const bxShape&, const bxShape&));
    // Some element has a body.
    bool hasBody() const;
    // Union of the element boxes, each through its element transform;
    // cached until the layer changes.
    QRectF boundingBox();
    // Union of the exact contour boxes, each through its element transform
    // (pens left out); cached until the layer changes.
    QRectF contourRect();
    // Union of the element ink boxes under the layer transform followed by
    // tx; cached for one tx.
    QRectF inkBox(const QTransform& tx = QTransform());
    void resetInkBox();
    // Writes the layer's name, placement, flags, own advances and elements
    // into the engine layer.
    void fillSxData(sx::Layer& out) const;
    // Takes placement, flags, own advances and the chosen parts from the
    // engine layer (LayerEngine.cpp); elements and guides are appended.
    void assignSxLayer(const sx::Layer& in, bool doGuides, bool doHints, bool doAnchors, bool doShapes);
    // One hint guide line per engine hint, its extension the hint width.
    void assignSxHints(const sx::Layer& in);
    // Takes out the hint lines (hints) or the other guide lines of the
    // orientations asked; true when any went. Reports no change.
    bool removeLines(bool hints, bool horizontal, bool vertical);
    // Guide lines that are no hints, when the engine layer has none yet.
    void fillSxGuides(sx::Layer& out) const;
    // Horizontal and vertical hint guide lines, when the engine layer has
    // no hints yet.
    void fillSxHints(sx::Layer& out) const;
    void fillSxAnchors(sx::Layer& out) const;
    // Rebuilds the layer from the components (LayerGlyphComponents.cpp):
    // anchors, elements on the component glyphs' data and guide lines,
    // placed by each component's transform (marks through "_name"
    // anchors); the advance is the width, or the last component's advance
    // for 0. False, with the anchors emptied, when a component names the
    // layer's own glyph.
    bool setGlyphComponents(const QList<GlyphComponent>& components, double width, const bxPackage& package,
                            bool colorize);
    // A change of the layer or of an element: the box caches are stale.
    bool update() override;
    // Forgets the cached bounding, contour and ink boxes; a read or an
    // update calls it after the elements changed.
    void resetCachedBoxes();

    // Expression-bound values (LayerProperties.cpp). The "width" property
    // and the processor "Layer_proc" are made once; the processor depends
    // on every element and on the width property.
    void initPropertiesProcessor();
    // Releases both: the property counts this layer as its owner.
    void releasePropertiesProcessor();
    // "width" (any case): the glyph's advance width; false without a glyph.
    bool getProperty(const QString& name, double& value, double def) const override;
    using HistObjectImpl::getProperty;
    // The width property, the guide lines' properties, the anchors' positions.
    void getProperties(QList<bxObject>& list) override;
    bxPropertyDouble advanceWidthProperty;
    bxPropertiesProcessor propertiesProcessor;

    // Block forms (LayerForms.cpp) and XML form (LayerXml.cpp).
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    // The commands of a hinting program block whose tag ("TTHProgram") the
    // reader has just read; the glyph's older form stores it there too.
    static bxTTHProgram readTthProgram(BlockReader& reader);
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // A snapshot refers to the elements and guide lines by identity: they
    // keep their own histories, and restoring reads the layer in place.
    void createHistoryState(int index) override;
    // Then the elements and guide lines store theirs.
    void checkInitHistoryState(int index) override;
    bool hasHistoryChanges() const override;

    // Applied after every element transform.
    QTransform transform;
    // Guide lines (those flagged as hints are the layer's hints) and anchors.
    QList<bxGuideLine> guidelines;
    QList<bxPinPoint> anchors;
    qint32 anchorCounter = 0;
    // 1 once buildAuto built the automatic layer; 0 until then and again
    // after killAuto or a new recipe.
    qint32 autoBuilt = 0;
    // Glyph components the layer's content is built from.
    QList<GlyphComponent> components;
    // The visual TrueType hinting program and the owned engine data.
    bxTTHProgram tthProgram;
    std::unique_ptr<sx::TrueTypeData> ttData;

private:
    GlyphImpl* m_glyph = nullptr;
    QList<bxShape> m_shapes;
    QRectF m_boundingBox;
    QRectF m_contourBox;
    QRectF m_inkBox;
    QTransform m_inkBoxTransform;
};
