#pragma once

// ShapeImpl: the implementation behind bxShape (kind 59, tag "shape"): the
// placement of shape data (transform object, pen, brush, opacity, flags) and
// the ink-box cache that depends on it.

#include "model/core/HistObject.h"
#include "model/core/Property.h"
#include "model/core/WritePreparation.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/values/Transform.h"

#include <QBrush>
#include <QPen>
#include <QRectF>
#include <QTransform>

class ShapeDataImpl;

class ShapeImpl : public HistObjectImpl, public ShapeWriteAccess {
public:
    // A shape without data (the object factory's empty shape).
    ShapeImpl();
    // A shape showing the data (null data allowed).
    explicit ShapeImpl(const bxShapeData& data);
    ~ShapeImpl() override;

    static ObjectImpl* create() { return new ShapeImpl; }

    int type() const override { return kShapeKind; }
    QString tag() const override { return QStringLiteral("shape"); }
    // Drops the ink-box cache and re-caches the data pointer.
    bool update() override;
    void accept(Visitor& visitor) override;
    // Announces the element to the items hub.
    void aboutToDelete() override;
    // Leaves the data's set of referring shapes and drops the data.
    void release() override;
    // The shape's own history or its data's has unaccepted changes.
    bool hasHistoryChanges() const override;
    // The data's properties, the position property of each pin point of the
    // data (made to follow this shape's transform object), then the side
    // properties that are set.
    void getProperties(QList<bxObject>& list) override;
    // A copy with its own data (ShapeClone.cpp): every clone bit, fresh map.
    bxObject clone() override;
    // A copy within a clone pass: data already cloned in the pass (map) is
    // shown, not copied again.
    bxShape cloneWithMap(int flags, QHash<ObjectImpl*, bxObject>& map);

    // ShapeWriteAccess.
    QPen pen() const override { return strokePen; }
    QBrush brush() const override { return fillBrush; }
    void setStyleIndexes(int penIndex, int brushIndex) override;
    QList<bxObject> includedShapes() const override;
    bxObject shapeData() const override { return data; }
    bxObject shapeBuilder() const override;

    // The defaults of a new shape; links the shape to its data.
    void resetDefaults();
    // Leaves the old data's set, stores the handle, joins the new data's set.
    void setShapeData(const bxShapeData& newData);
    void attachToData();
    void detachFromData();

    QTransform matrix() const { return transformObject.matrix(); }
    void setMatrix(const QTransform& m);
    void setBxTransform(const bxTransform& transform);
    // Replaces the matrix, or multiplies t after it (baking it into data
    // that only this unlocked, non-composite shape shows, when the matrix is
    // the identity).
    void setTransform(const QTransform& t, bool multiply);
    // Bakes matrix x extra into the content; images keep it as matrix.
    void applyTransform(const QTransform& extra, bool flag);
    void resetCaches();

    bool isContentLocked() const;
    QRectF boundingBox(bool ignorePen);
    QRectF inkBox(const QTransform& tx);
    bool isEmpty() const;
    bool isEqualTo(const ShapeImpl& other, double tolerance) const;

    // The data's box united with the included shapes' boxes (their own
    // composite boxes for composite members), each through its matrix.
    QRectF compositesBounding();
    // Bakes the placement, moves the outline's top-left corner to the origin
    // and keeps that corner as the placement (rounded with
    // "editor.strong_round"). Image data with content is left alone.
    void normalizePosition();
    // Gives the names of this shape's named nodes to the nodes of the same
    // type at the same place (within 32 units) in the other shape.
    void copyNodeNames(const ShapeImpl& other) const;

    void assignStyle(const ShapeImpl& other);
    void toSxShape(sx::Shape& shape) const;
    void copyContoursToSxShape(sx::Shape& shape) const;
    void setStyleFromSx(const sx::Shape& shape);
    void assignFromSxShape(const sx::Shape& shape);

    // Members of the data (ShapeIncludes.cpp).
    // Nothing when old is not included; a new shape already included is
    // not inserted again.
    void replaceInclude(const bxShape& oldShape, const bxShape& newShape);
    bool activeInclude(bxShape& out) const;
    // Appends new shapes for the members: clones with copy, else shapes
    // showing the members' data (the members then leave the list); with
    // applyTransform they are placed by member matrix x this matrix.
    void extractIncludes(QList<bxShape>& out, bool copy, bool applyTransform);
    // Drops the builder and the members; the contours built stay.
    void decomposite();
    void resetTransformationData();
    // Once after a build or read (the loaded flag): links the shape to its
    // data and binds the data and its members.
    void bindIncludeDependencies();

    // Cuts the contour (placed by tx) where it crosses this shape's contours
    // (placed by the matrix) and sorts the complete pieces by whether their
    // middle lies inside the closed outline: inside pieces to `inside`,
    // the others to `outside` when given (ShapeSplit.cpp). Always true.
    bool splitContour(const bxContour& contour, const QTransform& tx, QList<bxContour>& inside,
                      QList<bxContour>* outside = nullptr);

    bool renderMono(QImage& image, QRect& rect, bool stretch);
    double compareWithImage(const QImage& image, const QRect& rect, bool stretch);
    double compareWithShape(ShapeImpl& other, int size, bool stretch);

    // Block forms (ShapeForms.cpp) and XML form (ShapeXml.cpp).
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // A snapshot holds the data by identity; the data keeps its own history.
    void createHistoryState(int index) override;
    void checkInitHistoryState(int index) override;

    // Ink-box cache: valid while inkBoxCache is not null and the transform
    // asked for equals inkTransform.
    QTransform inkTransform;
    QRectF inkBoxCache;
    bxShapeData data;
    // Cached implementation of `data`; null when it is null or released.
    ShapeDataImpl* dataPtr = nullptr;
    bxTransform transformObject;
    double opacity = 1.0;
    QPen strokePen;
    QBrush fillBrush;
    int penIndex = -1;
    int brushIndex = -1;
    // The owner (layer or shape data); weak: the owner holds the shape.
    bxObject parent;
    bool selected = false;
    bool active = false;
    bool excluded = false;
    bool loaded = true;
    bool reflectedH = false;
    bool reflectedV = false;
    bool contentLocked = false;
    QTransform preparedTransform;
    // Expression-capable points of the shape's sides; null until set.
    bxPropertyPoint leftProperty;
    bxPropertyPoint rightProperty;
    bxPropertyPoint topProperty;
    bxPropertyPoint bottomProperty;

private:
    void refreshDataPointer();
    // Sticker data: makes this shape the sticker's owner, or (unbinding)
    // clears the owner when it is this shape.
    void bindSticker(bool bind);
};
