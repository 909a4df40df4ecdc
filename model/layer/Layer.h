#pragma once

// bxLayer: the value handle of a layer (kind 61). It adds methods only; the
// state lives in LayerImpl. A null or released handle answers empty values
// and ignores setters.

#include "model/core/FontMetrics.h"
#include "model/core/GuideLine.h"
#include "model/core/Object.h"
#include "model/core/PinPoint.h"

#include "model/shape/Shape.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QTransform>

#include "model/layer/TTHCommand.h"

class LayerImpl;
class bxObjects;
class GlyphImpl;
class bxGlyph;
class bxPackage;

// A layer's display state, copied between layers.
struct LayerViewState {
    bool visible = true;
    bool service = false;
    bool wireframe = false;
    bool locked = false;
    bool active = false;
    QColor wireframeColor;
};

// A named node recorded before an outline change: its position through the
// shape transform, its flag word and its name.
struct NamedNodeRecord {
    QPointF position;
    int flags = 0;
    QString name;
};

namespace sx {
struct Layer;
class TrueTypeData;
class ttInterpreter;
} // namespace sx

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
    // The owner glyph's implementation unless the glyph was released.
    GlyphImpl* liveGlyphImpl() const;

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

    // Kinds and companions by name (LayerNames.cpp).
    bool isImgLayer() const;
    bool isBodyLayer() const;
    bool isInstanceLayer() const;
    // False for the instance layer while "editor.instance_layer" is off.
    bool isInstanceShown() const;
    // A package master that can interpolate, a name starting with ":",
    // "body" or a style name (with optional ":axis=value" settings).
    bool isMasterLayer() const;
    // The design-space location of a master layer; false (empty map) for
    // any other layer.
    bool getMasterPosition(QMap<QString, double>& location) const;
    // The mask of this layer, or the master of this mask; with create a
    // missing mask is made as a service wireframe layer right before this
    // one. Null without a glyph.
    bxLayer getMaskLayer(bool create) const;
    // The image layer of this layer, or the layer of this image layer.
    bxLayer getImgLayer(bool create) const;

    void setWireframeColor(const QColor& color);
    void setWireframeColorIx(int index);
    void setWireframeColorFromIndex(int index);
    void setOpacity(double opacity);
    void setTransform(const QTransform& transform);

    // The own mark when set, else the glyph's, else 0.
    double mark() const;
    void setMark(double mark);
    QString note() const;
    void setNote(const QString& note);
    bool hasNote() const;

    LayerViewState viewState() const;
    // Visibility only with applyVisibility; the active state only with
    // activate (and when the record says active).
    void setViewState(const LayerViewState& state, bool activate, bool applyVisibility);
    // Visible, service, wireframe, opacity, locked and colour of the other.
    void assignStyle(const bxLayer& other);
    // The layers an edit with these flags reaches: the active layer only,
    // or (flags sharing a bit with "variations.match") every layer that is
    // an active mask or no service layer.
    static void collectMatchedLayers(unsigned flags, const bxGlyph& glyph, QList<bxLayer>& out);

    // Shapes whose type shares a bit with the mask.
    int shapesCount(ShapeType mask = AnyShape) const;
    QList<bxShape> getShapes(ShapeType mask = AnyShape) const;
    // Sorts the shapes in reading order (compareShapesByPosition).
    void sortShapes();
    // The same number of contour shapes, pairwise compatible.
    bool isCompatible(const bxLayer& other, bool strong) const;
    // Flags, opacity, name and shapes equal (shapes within the error).
    bool compare(const bxLayer& other, double error) const;

    // Metrics (LayerMetrics.cpp). Own values when set, else the glyph's.
    bool hasAdvanceHeight() const;
    double advanceHeight() const;
    void setAdvanceHeight(double height);
    QString metricsLeft() const;
    QString metricsRight() const;
    QString metricsWidth() const;
    // Store an own expression (no change reported).
    void setMetricsLeft(const QString& expression);
    void setMetricsRight(const QString& expression);
    void setMetricsWidth(const QString& expression);
    // Empty an own expression that is not a plain number; the own flag stays.
    void resetMetricsLeft();
    void resetMetricsRight();
    void resetMetricsWidth();
    // "=" followed by a plain decimal number ("=12", "=-3.5", "=1e3").
    static bool isNumericExpression(const QString& expression);
    // The number of a plain-number expression after simplifying its white
    // space; false for anything else.
    static bool numericMetricValue(const QString& expression, double& value);
    // Applies the plain-number metrics expressions; with mask also to the
    // layer's mask. True when this layer changed.
    bool applyNumericMetrics(bool withMask);
    // Side bearings from the ink box under the transform (0 when empty).
    // With an object set, from the horizontal extent of the outline parts
    // in the set (contours and shapes whole, nodes by position; each shape
    // through its transform, then tx); the ink box when none is in it.
    double getLSB(const QTransform& tx = QTransform()) const;
    double getLSB(const bxObjects& objects, const QTransform& tx) const;
    double getRSB(const QTransform& tx = QTransform()) const;
    double getRSB(const bxObjects& objects, const QTransform& tx) const;
    void getSidebearings(double& left, double& right, const QTransform& tx = QTransform()) const;
    void getSidebearings(double& left, double& right, const bxObjects& objects, const QTransform& tx) const;
    // Moves the outlines (and with moveGuides guide lines and anchors) to
    // the left side bearing and widens the advance by the same amount.
    bool setLSB(double value, bool moveGuides, const QTransform& tx = QTransform());
    bool setLSB(double value, bool moveGuides, const bxObjects& objects, const QTransform& tx);
    // Changes the advance; the outlines stay.
    bool setRSB(double value, const QTransform& tx = QTransform());
    bool setRSB(double value, const bxObjects& objects, const QTransform& tx);
    bool setSidebearings(double left, double right, bool moveGuides, const QTransform& tx = QTransform());
    bool setSidebearings(double left, double right, bool moveGuides, const bxObjects& objects, const QTransform& tx);
    QRectF boundingBox() const;
    // The cached box of all contours through their shapes' transforms.
    QRectF contourRect() const;
    void resetInkBox();

    // Guide lines, hints and anchors.
    QList<bxGuideLine> guidelines() const;
    void appendGuidelines(const QList<bxGuideLine>& lines);
    bool hasGuides() const;
    bool hasHints() const;
    QList<bxPinPoint> anchors() const;
    // Guide lines (not hints) or hints of the chosen orientations.
    void removeGuides(bool horizontal, bool vertical);
    void removeHints(bool horizontal, bool vertical);
    // Shapes, anchors and guide lines through the transform; nothing for
    // the identity.
    void applyTransform(const QTransform& t);
    int nodesCount() const;
    // Anchors (LayerAnchors.cpp). An added anchor whose name another anchor
    // has gets the next free ".N" suffix.
    void addAnchor(const bxPinPoint& anchor);
    bool removeAnchor(const bxPinPoint& anchor);
    void clearAnchors();
    bxPinPoint findAnchor(const QString& name) const;
    int counterAnchors();
    // A new anchor at p, named and (with autoPositioning) placed by the
    // widened ink box: top, bottom, left, right ("_" names for marks).
    bxPinPoint createAnchor(const QPointF& p, bool autoPositioning);
    // The glyph's first Unicode value is a mark or modifier.
    bool isMarkGlyph() const;

    // Some shape of the layer shows the data.
    bool hasShapeData(const bxShapeData& data) const;

    // Composites.
    bool hasComposites() const;
    bool haveActiveComposite() const;
    // Outermost first, the composites through which the shape is reached
    // from the list (appended to path); true when the shape is in the list
    // itself (path unchanged) or inside one of its composites.
    static bool findShapePath(const QList<bxShape>& list, const bxShape& shape, QList<bxShape>& path);
    // The product, outermost first, of the transforms of the composites
    // that lead to the shape; the identity when it is in the list or
    // nowhere.
    QTransform shapePathTransform(const bxShape& shape) const;
    // The one contour or image shape shows data named like the glyph that
    // more than one ordinary layer uses.
    bool hasGlyphComposite() const;
    // A contour or image shape shows data that more than one ordinary
    // layer uses.
    bool hasSharedComposite() const;

    // LayerImpl::setGlyphComponents; false for a null layer.
    bool setGlyphComponents(const QList<GlyphComponent>& components, double width, const bxPackage& package,
                            bool colorize);
    // Automatic and derived layers, glyph components (LayerComposites.cpp).
    bool isAutoLayer() const;
    void setAutoLayer(bool on);
    // An automatic layer or one with a virtual source.
    bool isDerivedLayer() const;
    QString autoSource() const;
    // The owner glyph's own name is stored as empty; the layer is to be
    // built again.
    void setAutoSource(const QString& source);
    // The next buildAuto builds again.
    void killAuto();
    QString virtualSource() const;
    void setVirtualSource(const QString& source);
    bool hasVirtualSource() const;
    QList<GlyphComponent> components() const;
    void setComponents(const QList<GlyphComponent>& components);
    void addComponent(const GlyphComponent& component);
    void clearComponents();
    bool hasComponents() const;
    int componentsCount() const;

    // The active shape (deep: also inside composites) with the product of
    // the composite transforms; false when the walk finds only composites.
    bool getActiveShape(bxShape& shape, QTransform& transform, bool deep = true) const;

    // Node names across an outline change (LayerNodeNames.cpp).
    // The first shape (in order) with a node of the type mask within the
    // distance of p (p is mapped into each shape's own space).
    bool findNearestNode(const QPointF& p, int typeMask, double maxDistance, bxShape& shape, bxNode& node) const;
    // Appends a record of every named node of every shape.
    void collectNamedNodes(QList<NamedNodeRecord>& out) const;
    // Clears the node names of every shape's contours (withIncluded: of the
    // shapes included in them too, all the way down).
    void clearNodeNames(bool withIncluded = false) const;
    // Clears every node name, then names, for each record, the nearest node
    // of its type within 32 units.
    void restoreNodeNames(const QList<NamedNodeRecord>& saved) const;

    // Engine layer exchange (LayerEngine.cpp): guides, hints (hint guide
    // lines, their extension the width) and anchors.
    void assignSxLayer(const sx::Layer& in, bool doGuides, bool doHints, bool doAnchors, bool doShapes, bool doTTH);
    // The whole engine layer (guides, hints, anchors, shapes, TrueType data)
    // in place of the shapes; the wireframe, service, locked and visible
    // flags and the wireframe colour stay (GlyphSpecialLayers.cpp).
    void assignSxLayerKeepingFlags(const sx::Layer& in);
    void fillSxData(sx::Layer& out, bool doGuides, bool doHints, bool doAnchors) const;

    // The visual TrueType hinting program (LayerHinting.cpp).
    bxTTHProgram tthProgram() const;
    void setTthProgram(const bxTTHProgram& program);
    bool hasTTH() const;
    const sx::TrueTypeData* ttData() const;
    bool hasTTData() const;
    // A copy of the data, owned by the layer; null deletes the owned data.
    void setTtData(const sx::TrueTypeData* data);
    // Writes the program into the interpreter with the point indices of the
    // engine layer; a command naming a point the layer lacks is left out.
    bool getTthCode(sx::Layer* layer, sx::ttInterpreter* interpreter) const;
    // The program as text, one command a line.
    QString getTthProgram() const;
    void tthRemoveCommands(bool vertical, bool horizontal);
    void tthRemoveDeltas(bool middle, bool final);
    // Zone parameters given as indices become the zones' names.
    void tthFixZones(const sx::ttInterpreter* interpreter);
    bool tthRenameZones(const QMap<QString, QString>& top, const QMap<QString, QString>& bottom);
    bool tthRenameStems(const QMap<QString, QString>& horizontal, const QMap<QString, QString>& vertical);
    // Zones and stems measured again at the points' positions.
    void tthReassignZones(const sx::ttInterpreter* interpreter, bool convertAligns);
    void tthReassignStems(const sx::ttInterpreter* interpreter);
    // Replaces the layer's hint guide lines by the hints the engine's
    // PostScript hint maker finds (LayerAutohint.cpp); existing hints are
    // kept for it unless "tth.hinting_flag" has bit 0x100.
    bool autohint();
    // Gives the target the program and, through the matched outline
    // structure, the point names it refers to (LayerHintTransfer.cpp).
    // False when the shape counts differ or are 0, or the outlines do not
    // match; the target is then unchanged.
    bool transferTTH(const bxLayer& target) const;
    // The interpreter's commands as a program; final deltas of one point
    // and ppem range merge into one command.
    static bool tthProgramFromSx(bxTTHProgram& program, const sx::ttInterpreter* interpreter);

    // Selection and the active shape (LayerSelection.cpp).
    // Locked, or the instance layer.
    bool isLockedI() const;
    // Mode 0: some shape has a selection; mode 1: every shape has one (true
    // without shapes); other modes: false.
    bool haveSelected(int mode) const;
    // Every shape has all its data selected (true without shapes).
    bool isAllSelected() const;
    // Selects or deselects the nodes of every shape.
    void setAllSelected(bool selected);
    // Selects or deselects every shape itself.
    void setAllShapesSelected(bool selected);
    // Every shape, also inside composites, inactive and deselected.
    void deactivateAllShapes();
    // deactivateAllShapes, then the shape (when valid) becomes active.
    void setActiveShape(const bxShape& shape);
    // LayerImpl::addShape; a null shape for a null layer.
    bxShape addShape(const bxShape& shape) const;

    // LayerImpl::removeShape; false for a null layer.
    bool removeShape(const bxObject& shape, bool recursive = true, bool releaseIncludes = false) const;

    // A new layer copied with the flags; the map receives copied parts.
    bxLayer cloneCustom(unsigned flags, QHash<ObjectImpl*, bxObject>& map) const;
};
