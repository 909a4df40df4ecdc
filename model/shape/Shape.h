#pragma once

// bxShape: the handle of one placed element (kind 59, "Element"): shape data
// shown with a transformation, a pen, a brush, an opacity and editing flags.
// The geometry lives in the shape data (bxShapeData), which several shapes
// may show at once.
//
// Every operation checks the handle: on a null or released shape, or one
// without data, setters do nothing and queries answer false, 0, an empty
// value or a null handle (isEmpty answers true).

#include "model/contour/Contour.h"
#include "model/core/Object.h"
#include "model/shape/ShapeTypes.h"
#include "model/values/Transform.h"

#include <QBrush>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QTransform>

namespace sx {
struct Shape;
}
class bxAnchor;
class bxGuideLine;
class bxLayer;
class bxLinearInterpolation;
class bxPinPoint;
class bxPropertyPoint;
class bxShapeData;
class bxSticker;
class ShapeImpl;
class ShapeDataImpl;
class QSvgRenderer;

class bxShape : public bxObject {
public:
    static constexpr int kKind = kShapeKind;

    // A null handle.
    bxShape() = default;
    bxShape(const bxShape& other) = default;
    // A handle to the object when it is a shape; null otherwise.
    explicit bxShape(const bxObject& object);
    explicit bxShape(ShapeImpl* impl);
    bxShape& operator=(const bxShape& other) = default;

    // A new shape with new empty contour data.
    static bxShape create();
    // A new shape without data (for the object factory before reading).
    static bxShape createWithoutData();
    // A new shape showing the data. With extraReference the data's stored
    // count becomes max(1, reference count) + 1.
    static bxShape create(const bxShapeData& data, bool extraReference = false);
    // New image data holding a copy of the image.
    static bxShape create(const QImage& image);
    // New image data made from SVG source.
    static bxShape createFromSvg(const QByteArray& svg);
    // New data converted from the engine shape, with its placement and style.
    static bxShape create(const sx::Shape& shape);
    // New sticker data holding the sticker, which takes this shape as owner.
    static bxShape create(const bxSticker& sticker);

    static bool isShape(const bxObject& object);
    ShapeImpl* shapeImpl() const;
    // The implementation of the shown data; null when there is none.
    ShapeDataImpl* dataImpl() const;

    // Data.
    bxShapeData shapeData() const;
    void setShapeData(const bxShapeData& data);
    // The data holds fewer than 1000 curve segments in all its contours, so
    // a stroke graph of the shape stays cheap; false without data or with
    // released data.
    bool isLightEnough() const;
    ShapeType shapeType() const;
    // The sticker of sticker data; null otherwise.
    bxSticker sticker() const;
    bxObject parent() const;
    void setParent(const bxObject& parent);
    void attachToData();
    void detachFromData();
    bxObject shapeBuilder() const;
    // Stores the builder in the data (when it differs) and, for a set
    // builder, makes this shape its destination.
    void setShapeBuilder(const bxObject& builder);
    void activateBuilder();
    void detachBuilder();

    // Contours of the data.
    QList<bxContour> getContours() const;
    void setContours(const QList<bxContour>& contours);
    int contoursCount() const;
    void addContour(const bxContour& contour, bool unique = false);
    void addContours(const QList<bxContour>& contours, bool unique = false);
    bool removeContour(const bxContour& contour);
    void removeContours(const QList<bxContour>& contours);
    void removeBackContour();
    void clearContours();
    bool hasContours() const;
    bool haveClosed() const;
    bool haveUnclosed() const;
    int nodesCount() const;
    int nodesCountWithoutCurves() const;
    // The node at a running index across the contours; null when none.
    bxNode getNodeAt(int index, int typeMask = bxNode::AnyNodeMask) const;
    bxNode findNode(const QString& name) const;
    bool containsNode(const bxNode& node) const;
    // A node of a type in the mask within the tolerance of the point.
    bool findNodeAt(const QPointF& point, bxNode& out, int typeMask, double tolerance) const;
    void copyNodeNames(const bxShape& other) const;
    // Cuts the cutter (placed by tx) where it crosses this shape's contours:
    // pieces inside the outline go to inner, the others to outer
    // (ShapeSplit.cpp). False for a null shape.
    bool cutContour(const bxContour& cutter, const QTransform& tx, QList<bxContour>& inner,
                    QList<bxContour>& outer) const;
    bool hasSelected(int mode) const;
    // The contours with a selected node (AllContourSelected: fully selected).
    QList<bxContour> getSelected(int mode) const;
    // Contour data with a node whose smart corner is on.
    bool hasSmartAngle() const;
    bool allSelectedData() const;
    void setAllSelectedData(bool selected);
    // Selects every node (the shape itself for image data).
    void selectAllData();
    void unselectAllNodes();
    // Makes every contour decode the nodes it still keeps packed.
    void unpackNodes();

    // Image content.
    QImage image() const;
    void setImage(const QImage& image);
    bool hasImage(bool bitmapOnly = false) const;
    bool hasVectorImage() const;
    QByteArray svgSource() const;
    // The data's image itself; null for a null shape.
    QImage* imagePtr() const;
    // The data's SVG renderer; null for a null shape.
    QSvgRenderer* svgRenderer() const;
    // Loads SVG source into the data; a vertical offset the load reports
    // moves the shape by (0, offset).
    void setSvgSource(const QByteArray& svg);

    // Style and flags.
    QPen pen() const;
    void setPen(const QPen& pen);
    QBrush brush() const;
    void setBrush(const QBrush& brush);
    int penIndex() const;
    int brushIndex() const;
    void setPenIndex(int index);
    void setBrushIndex(int index);
    double opacity() const;
    void setOpacity(double opacity);
    void assignStyle(const bxShape& other);
    bool selected() const;
    void setSelected(bool selected);
    bool active() const;
    void setActive(bool active);
    bool excluded() const;
    void setExcluded(bool excluded);
    // The own flag, or the data's builder locks the content.
    bool contentLocked() const;
    void setContentLocked(bool locked);
    bool horzReflection() const;
    bool vertReflection() const;
    void setReflected(bool h, bool v);
    bool isUnbindedDependencies() const;
    void setUnbindedDependencies();

    // Placement.
    QTransform transform() const;
    bxTransform bx_transform() const;
    void setBxTransform(const bxTransform& transform);
    void setTransform(const QTransform& t, bool multiply = false);
    void applyTransform(const QTransform& extra = QTransform());

    // Geometry.
    QRectF boundingBox(bool ignorePen = false) const;
    QRectF inkBox(const QTransform& tx = QTransform()) const;
    void resetInkBox();
    // The bounding box with the pen united with the composites box widened by 1.
    QRectF extendedBoundingBox() const;
    QRectF getCompositesBounding() const;
    void normalizePosition();
    double getSquare() const;
    bool contains(const QPointF& point) const;
    void ensurePaths() const;
    bool isEmpty() const;
    bool hasBody() const;
    bool haveData() const;
    bool isComposite() const;
    // Composite, and its builder makes it out of the included shapes.
    bool isBuilderComposite() const;
    // Composite, and the builder has the smart-angle feature (bit 1).
    bool isSmartAngleComposite() const;
    // The data has a live builder sharing a feature bit with the argument.
    bool builderHasFeature(unsigned features) const;
    // Composite, or any content but contours.
    bool isUniform() const;
    // Always false: no shape is a simple one.
    bool simpleShape() const { return false; }
    // The data's painter paths are up to date.
    bool hasPath() const;
    // The data's paths of the closed and of the open contours (empty paths
    // for a null shape); ensurePaths brings them up to date.
    const QPainterPath& closedPath() const;
    const QPainterPath& openedPath() const;
    QList<bxShape> includedShapes() const;

    // Members of the data (ShapeIncludeHandles.cpp). A shape already
    // included is not added again.
    void includeShape(const bxShape& shape);
    void includeShapes(const QList<bxShape>& shapes);
    // Moves the shape (every shape of the list) out of the layer (also out
    // of a composite of the layer) into this composite, unless already
    // included, then takes the style of the shape (of the first listed).
    // A null layer removes nothing.
    void include(const bxShape& shape, const bxLayer& layer);
    void include(const QList<bxShape>& shapes, const bxLayer& layer);
    // Inserts at the index and takes the member's style.
    void includeTo(int index, const bxShape& shape);
    void setIncludes(const QList<bxShape>& shapes);
    bool containsInInclude(const bxShape& shape) const;
    bool containsInInclude(quint64 objId) const;
    // Unlinks the member from this shape and removes it from the data.
    void eject(const bxShape& shape);
    QList<bxShape> ejectTo(bool clone = true, bool applyTransformation = true);
    void replaceInclude(const bxShape& oldShape, const bxShape& newShape);
    // The first active member (when it is composite, for getActiveComposite).
    bxShape getActiveIncludeShape() const;
    bxShape getActiveComposite() const;
    bool haveActiveShape() const;
    void decomposite();
    // The placement becomes the merged member's matrix x the placement.
    void mergeTopComposite();
    void getTransformationPermissions(bool& horizontal, bool& vertical, bool& rotation) const;
    bool prepareTransformationData();
    void resetTransformationData();
    // The data's interpolation object (null until the transformation data
    // of data with anchors is prepared).
    bxLinearInterpolation interpolation() const;
    void bindDependencies();
    bool isEqualTo(const bxShape& other, double tolerance) const;
    // The same number of contours, and each pair at the same position is
    // compatible in the given strength (bxContour::isCompatible). False when
    // either handle is null.
    bool isCompatible(const bxShape& other, bool strong) const;

    // The position property of a pin point of the data; null for a pin the
    // data does not hold.
    bxPropertyPoint pinPointProperty(const bxPinPoint& pin) const;
    // The expression-capable points of the shape's sides (null handles
    // until set; nothing for a null shape).
    bxObject leftProperty() const;
    bxObject rightProperty() const;
    bxObject topProperty() const;
    bxObject bottomProperty() const;
    void setLeftProperty(const bxPropertyPoint& property);
    void setRightProperty(const bxPropertyPoint& property);
    void setTopProperty(const bxPropertyPoint& property);
    void setBottomProperty(const bxPropertyPoint& property);

    // Anchors of the data.
    QList<bxAnchor> getAnchors() const;
    bool hasAnchors() const;
    void appendAnchor(const bxAnchor& anchor);
    // Anchors the node to the guide line (x for a near-vertical line, y
    // otherwise) with the data's node anchor, made when there is none.
    void appendAnchor(const bxNode& node, const bxGuideLine& guide);
    void removeAnchor(const bxAnchor& anchor);
    void removeAnchorsForObject(const bxObject& object);
    void clearAnchors();
    // The anchors that refer to the object; false when there are none.
    bool anchorsForObject(QList<bxAnchor>& out, const bxObject& object) const;
    // The anchor of the object; null when there is none.
    bxAnchor getAnchorForObject(const bxObject& object) const;
    // An anchor of the data or of a member, at any depth, is global.
    bool hasGlobalAnchoring() const;
    // Asks every anchor of the data to re-apply itself.
    void updateAnchors();

    // Engine conversion.
    void assign(const sx::Shape& shape);
    void convertToSxShape(sx::Shape& shape) const;
    void copyToSxShape(sx::Shape& shape) const;
    void assignStyleFromSx(const sx::Shape& shape);

    // Outline likeness of one-bit renderings.
    bool renderToImage(QImage& image, QRect& rect, bool keepAspect) const;
    double similarity(const bxShape& other, int size, bool keepAspect) const;
    double similarityToImage(const QImage& image, const QRect& rect, bool keepAspect) const;
    static double compareImages(const QImage& a, const QImage& b, const QRect& ra, const QRect& rb,
                                bool keepAspect);
};

uint qHash(const bxShape& shape, uint seed = 0);
