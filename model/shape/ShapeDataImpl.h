#pragma once

// ShapeDataImpl: the implementation behind bxShapeData (kind 60, tag
// "shape_data"): the content shown by one or more shapes, the set of those
// shapes, and the caches derived from the geometry.

#include "model/contour/Anchor.h"
#include "model/contour/Contour.h"
#include "model/core/GuidelinesHost.h"
#include "model/core/HistObject.h"
#include "model/core/Notifier.h"
#include "model/core/ObjectsList.h"
#include "model/geometry/CurveEx.h"
#include "model/shape/Shape.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainterPath>
#include <QRectF>

#include <memory>

class QSvgRenderer;
class ShapeImpl;

class ShapeDataImpl : public HistObjectImpl, public GuidelinesHostIntf {
public:
    // Empty contour data.
    ShapeDataImpl();
    explicit ShapeDataImpl(const QImage& image);
    explicit ShapeDataImpl(const sx::Shape& shape);
    ~ShapeDataImpl() override;

    static ObjectImpl* create() { return new ShapeDataImpl; }
    static ShapeDataImpl* createFromSvg(const QByteArray& svg);

    int type() const override { return kShapeDataKind; }
    QString tag() const override { return QStringLiteral("shape_data"); }
    // Empties the segment cache, invalidates the paths, recomputes both boxes.
    bool update() override;
    void accept(Visitor& visitor) override;
    void release() override;

    // GuidelinesHostIntf.
    void clearGuidelines() override;
    // Nothing for a line already hosted; otherwise gives it kind code 261,
    // makes this data its host and signals the notifier.
    void addGuideline(const bxGuideLine& guide) override;
    void removeGuideline(const bxGuideLine& guide) override;
    QList<bxGuideLine>& guidelinesList() override { return guides; }
    bxNotifier notifier() override { return notifierObject; }
    bool hasGuideline(const QString& name) const override;

    // Contours.
    void addContour(const bxContour& contour);
    void addContours(const QList<bxContour>& list);
    bool removeContour(const bxContour& contour);
    void clearContours();
    void setContoursFromSxShape(const sx::Shape& shape);
    bool arrangeContours();
    void sortContours(bool descending);
    QString contoursSignature(bool skipFirstNode, double quantum) const;

    // Image content.
    bool hasImageContent() const { return !svgSource.isEmpty() || !image.isNull(); }
    // Loads the SVG bytes; the vertical offset is 0 (no view-box shift).
    double setSvg(const QByteArray& svg);
    QRectF svgViewBox() const;
    bool hasValidSvg() const;

    // Geometry.
    void applyTransform(const QTransform& t, bool flag);
    QRectF computeBoundingBox();
    QRectF boundingBox();
    QRectF computeCompositesBoundingBox();
    void resetGeometryCaches();
    void ensurePaths();
    double toSxShape(sx::Shape& shape) const;

    // Sharing and composites.
    int referenceCount() const { return referringShapes.size(); }
    void attachShape(ShapeImpl* shape);
    void detachShape(ShapeImpl* shape);
    QList<bxShape> includesList() const { return includes.items(); }
    bool hasLiveBuilder() const { return builder.isValid(); }
    bool isComposite() const;
    bool builderLocksContent() const;
    unsigned builderFeatures() const;
    bool isEqualTo(const ShapeDataImpl& other, double tolerance, QPointF* offset) const;

    // Anchors, kept under the anchored object's key.
    void addAnchor(const bxAnchor& anchor);
    void removeAnchor(const bxAnchor& anchor);
    void removeAnchors(const QList<bxAnchor>& list);
    void clearAnchors();
    void removeAnchorsForObject(const bxObject& object);
    bool anchorForObject(const bxObject& object, bxAnchor& out) const;
    bool anchorsForObject(QList<bxAnchor>& out, const bxObject& object) const;
    bool anchorsList(QList<bxAnchor>& out) const;

    unsigned shapeType = ShapeContours;
    QList<bxContour> contours;
    QImage image;
    QByteArray svgSource;
    bxObject sticker;
    bxObjectsList<bxShape> includes;
    bxObject builder;
    // Counted handles of the shapes that show the data, by implementation.
    QHash<ShapeImpl*, bxShape> referringShapes;
    QList<bxGuideLine> guides;
    QMap<quint64, bxAnchor> anchors;
    bxNotifier notifierObject;
    QRectF bbox;
    QRectF compositesBBox;
    unsigned assignedReferenceCount = 0;
    QPainterPath closedPath;
    QPainterPath openedPath;
    bool pathsValid = false;
    QString note;
    QList<CurveEx> segments;
    bool builderAttached = false;

private:
    void initDefaults(bool linkIncludes);
    // Drops the caches that depend on the contour list.
    void contoursChanged(bool pathsToo);

    std::unique_ptr<QSvgRenderer> m_svgRenderer;
};
