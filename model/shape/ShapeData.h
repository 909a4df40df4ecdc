#pragma once

// bxShapeData: the handle of shape data (kind 60, "ElementData"): contours,
// or a raster or SVG image, plus included shapes, builder, anchors and guide
// lines, shown by one or more shapes. The data keeps the set of shapes that
// show it; its size is the reference count.
//
// Every operation checks the handle: a null or released handle changes
// nothing and answers false, 0, an empty value or a null handle.

#include "model/contour/Contour.h"
#include "model/core/Object.h"
#include "model/core/PinPoint.h"
#include "model/shape/ShapeTypes.h"

#include "model/geometry/CurveEx.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace sx {
struct Shape;
}
class bxAnchor;
class bxGuideLine;
class bxLayer;
class bxShape;
class bxSticker;
class GuidelinesHostIntf;
class ShapeDataImpl;
class QSvgRenderer;

class bxShapeData : public bxObject {
public:
    static constexpr int kKind = kShapeDataKind;

    // A null handle.
    bxShapeData() = default;
    bxShapeData(const bxShapeData& other) = default;
    // A handle to the object when it is shape data; null otherwise.
    explicit bxShapeData(const bxObject& object);
    explicit bxShapeData(ShapeDataImpl* impl);
    bxShapeData& operator=(const bxShapeData& other) = default;

    // New empty contour data.
    static bxShapeData create();
    static bxShapeData create(const QImage& image);
    static bxShapeData createFromSvg(const QByteArray& svg);
    static bxShapeData create(const sx::Shape& shape);
    // Sticker data (kind 4) holding the sticker.
    static bxShapeData create(const bxSticker& sticker);

    static bool isShapeData(const bxObject& object);
    ShapeDataImpl* dataImpl() const;

    ShapeType shapeType() const;

    // Contours.
    QList<bxContour> contours() const;
    void addContour(const bxContour& contour);
    void addContours(const QList<bxContour>& contours);
    bool removeContour(const bxContour& contour);
    void clearContours();
    void assignContours(const QList<bxContour>& contours);
    QHash<ObjectImpl*, bxContour> assignContours(const QList<bxContour>& contours,
                                                 const QHash<ObjectImpl*, bxContour>& map);
    void assignContours(const sx::Shape& shape);
    bool findNodeNear(const QPointF& point, bxNode& out, int typeMask, double tolerance) const;
    // The curve segments of the contours, built when first asked.
    QList<CurveEx> segments() const;
    bool arrangeContours();
    void sortContours(bool descending);
    QString contoursSignature(bool skipFirstNode, double quantum) const;
    // The node to use in place of `node` when it is copied for the data d at
    // point: a node that is not a vector node (kinds 22, 23, 24, 26) is
    // itself; a vector node becomes a new plain node at its position with
    // its node type.
    bxNode resolveVectorNode(const bxNode& node, const bxShapeData& d, const QPointF& point) const;
    bool isEqualTo(const bxShapeData& other, double tolerance, QPointF* offset = nullptr) const;

    // Image content.
    QImage image() const;
    void setImage(const QImage& image);
    // Makes the bytes the SVG content; answers the vertical offset the load
    // reports (0 here).
    double setSvgSource(const QByteArray& svg);
    QByteArray svgSource() const;
    // The sticker of sticker data; null otherwise.
    bxSticker sticker() const;
    // The image itself and the SVG renderer; null for a null handle.
    QImage* imagePtr() const;
    QSvgRenderer* svgRenderer() const;
    // Makes every contour decode the nodes it still keeps packed.
    void unpackNodes();

    // Sharing.
    int referenceCount() const;
    void setReferenceCount(int count);
    int assignedReferenceCount() const;
    QList<bxShape> referringShapes() const;
    // The ordinary layers (neither automatic nor with a virtual source)
    // whose shapes show the data (LayerComposites.cpp).
    int ownerLayersCount() const;
    void attachShape(const bxShape& shape);
    void detachShape(const bxShape& shape);

    // Included shapes and builder.
    QList<bxShape> includesList() const;
    bool isComposite() const;

    // Members (ShapeIncludeHandles.cpp).
    void include(const bxShape& shape);
    void include(const QList<bxShape>& shapes);
    void setIncludes(const QList<bxShape>& shapes);
    bool containsInInclude(const bxShape& shape) const;
    bool containsInInclude(quint64 objId) const;
    // The new shape takes the old one's place; one already included is
    // not included twice.
    void replaceInclude(const bxShape& oldShape, const bxShape& newShape);
    // The members, which leave the data without a parent.
    QList<bxShape> takeIncludesList();
    void clearIncludesList();
    bool sendToFront(const bxShape& shape);
    bool sendToBack(const bxShape& shape);
    bool goUp(const bxShape& shape);
    bool goDown(const bxShape& shape);
    bool hasBuilderIncludes() const;
    QTransform mergeTopComposite(const QTransform& transform);
    // Appends the layers that show the data, directly or through composites.
    void collectLayers(QList<bxLayer>& layers) const;
    bool prepareTransformationData();
    void resetTransformationData();
    void bindDependencies();
    bxObject builder() const;
    void setBuilder(const bxObject& builder);
    bool contentLocked() const;

    // Geometry.
    QRectF boundingBox() const;
    QRectF compositesBoundingBox() const;
    void applyTransform(const QTransform& t, bool flag = false);
    // Moves the placement that the referring shapes share into the data
    // (elements of automatic layers are not asked): a lone shape's whole
    // matrix; several shapes' common matrix, or else their common linear
    // part with each shape keeping its own translation. False when there is
    // nothing to move or the linear parts differ.
    bool applyCommonTransform();
    double toSxShape(sx::Shape& shape) const;

    // Anchors and guide lines.
    QList<bxAnchor> anchorsList() const;
    void addAnchor(const bxAnchor& anchor);
    void removeAnchor(const bxAnchor& anchor);
    // Null for a null handle.
    GuidelinesHostIntf* guidelinesHost() const;
    QList<bxGuideLine> guidelines() const;
    void addGuideline(const bxGuideLine& guide);
    void removeGuideline(const bxGuideLine& guide);
    bool clearGuidelines();

    // Pin points (empty for a null handle).
    QList<bxPinPoint> pinPoints() const;
    void addPinPoint(const bxPinPoint& pin);
    void removePinPoint(const bxPinPoint& pin);
    // The index of the first pin with the name; -1 when there is none.
    int pinPointIndex(const QString& name) const;

    QString note() const;
    void setNote(const QString& note);
    bool hasNote() const;
};
