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
#include "model/core/PinPoint.h"
#include "model/geometry/CurveEx.h"
#include "model/geometry/LinearInterpolation.h"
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
class ShapeListImpl;
class bxLayer;
class bxSticker;

class ShapeDataImpl : public HistObjectImpl, public GuidelinesHostIntf {
public:
    // Empty contour data.
    ShapeDataImpl();
    explicit ShapeDataImpl(const QImage& image);
    explicit ShapeDataImpl(const sx::Shape& shape);
    // Sticker data (kind 4) holding the sticker.
    explicit ShapeDataImpl(const bxSticker& sticker);
    ~ShapeDataImpl() override;

    static ObjectImpl* create() { return new ShapeDataImpl; }
    static ShapeDataImpl* createFromSvg(const QByteArray& svg);

    int type() const override { return kShapeDataKind; }
    QString tag() const override { return QStringLiteral("shape_data"); }
    // Empties the segment cache, invalidates the paths, recomputes both boxes.
    bool update() override;
    void accept(Visitor& visitor) override;
    // Announces the data to the items hub.
    void aboutToDelete() override;
    void release() override;
    // The properties of the horizontal and vertical guide lines, then those
    // of the anchors.
    void getProperties(QList<bxObject>& list) override;
    // A copy without name and note (ShapeClone.cpp): every clone bit, fresh map.
    bxObject clone() override;
    // Contours, image or sticker, members (recursively, guarded), guide
    // lines and pin points as the flags ask; null for unknown types.
    bxShapeData cloneWithMap(int flags, QHash<ObjectImpl*, bxObject>& map);
    // Node-to-guide-line anchors rebuilt on d over the cloned nodes and
    // guide lines found in the map.
    void cloneNodeAnchorsInto(ShapeDataImpl& d, const QHash<ObjectImpl*, bxObject>& map) const;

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
    // The new geometry in the existing contour objects: the old contours
    // take over the given ones' geometry in order, the given contours
    // themselves fill in when the old ones run out; only complete contours
    // are kept.
    void replaceContours(const QList<bxContour>& list);
    // The same, but a given contour whose identity is in the map reuses the
    // mapped contour; new contours are recorded in the map.
    void replaceContoursMapped(const QList<bxContour>& list, QHash<ObjectImpl*, bxContour>& map);
    // The first contour's node of a type in the mask nearest to the point
    // within the tolerance.
    bool findNodeNear(const QPointF& point, bxNode& out, int typeMask, double tolerance) const;
    // The curve segments of every contour (cached until the contours change).
    const QList<CurveEx>& segmentsList();
    bool arrangeContours();
    void sortContours(bool descending);
    QString contoursSignature(bool skipFirstNode, double quantum) const;

    // Image content.
    bool hasImageContent() const { return !svgSource.isEmpty() || !image.isNull(); }
    // Loads the SVG bytes; the vertical offset is 0 (no view-box shift).
    double setSvg(const QByteArray& svg);
    QRectF svgViewBox() const;
    bool hasValidSvg() const;
    // The renderer of the SVG source (an empty one until SVG is loaded).
    QSvgRenderer* svgRenderer();
    // Makes every contour decode the nodes it still keeps packed.
    void unpackNodes();

    // Geometry.
    void applyTransform(const QTransform& t, bool flag);
    // See bxShapeData::applyCommonTransform (ShapePlacement.cpp).
    bool applyCommonTransform();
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
    // Binds a set builder to this data once: unblocks its changes, gives it
    // this data, links it to the include list and this data to it, and marks
    // it changed. detachBuilder undoes that once.
    void attachBuilder();
    void detachBuilder();
    // Nothing for the current builder; otherwise detaches the old one and
    // attaches the new one.
    void setBuilder(const bxObject& newBuilder);
    bool builderLocksContent() const;
    unsigned builderFeatures() const;
    bool isEqualTo(const ShapeDataImpl& other, double tolerance, QPointF* offset) const;

    // Included shapes (ShapeIncludes.cpp). Adding makes this data the
    // member's parent, removing clears it; a shape whose data shows this
    // data, directly or through members, is refused.
    ShapeListImpl* includeList() const;
    // False for a shape that would be refused (null, or showing this data
    // directly or through its members).
    bool canInclude(const bxShape& shape) const;
    void addInclude(const bxShape& shape);
    void insertInclude(int index, const bxShape& shape);
    // Adds the shapes not included yet.
    void addIncludes(const QList<bxShape>& shapes);
    void setIncludes(const QList<bxShape>& shapes);
    // Clears the members' parent (where it is this data); the list stays.
    void detachIncludes();
    // Lists shapes owned elsewhere (a composite builder's sources) as the
    // members without becoming their parent. False, and the list unchanged,
    // when one of them is null or would reach this data (a self or cyclic
    // reference).
    bool setSourceIncludes(const QList<bxShape>& shapes);
    void removeInclude(const bxShape& shape);
    int indexOfInclude(const bxShape& shape) const;
    bool containsInclude(const bxShape& shape) const;
    bool containsIncludeId(quint64 id) const;
    // Reordering; false (and nothing changed) for a shape not included or
    // already at that end.
    bool goUp(const bxShape& shape);
    bool goDown(const bxShape& shape);
    bool sendToBack(const bxShape& shape);
    bool sendToFront(const bxShape& shape);
    // With exactly one member c: c's builder, contours, guide lines and
    // members come here (copies when other shapes show c's data) and t is
    // c's matrix x g; otherwise t is g.
    void mergeTopComposite(QTransform& t, const QTransform& g);
    // Global anchors of this data and of its members' data, at any depth,
    // restrict the three permissions (callers start with all true).
    void transformationPermissions(bool& horizontal, bool& vertical, bool& rotation) const;
    bool hasGlobalAnchoring() const;
    // Appends every layer that shows this data, directly or through
    // composites, once.
    void collectLayers(QList<bxLayer>& layers) const;
    bool prepareTransformationData();
    void resetTransformationData();
    void bindDependencies();

    // Anchors, kept under the anchored object's key.
    void addAnchor(const bxAnchor& anchor);
    void removeAnchor(const bxAnchor& anchor);
    void removeAnchors(const QList<bxAnchor>& list);
    void clearAnchors();
    void removeAnchorsForObject(const bxObject& object);
    bool anchorForObject(const bxObject& object, bxAnchor& out) const;
    bool anchorsForObject(QList<bxAnchor>& out, const bxObject& object) const;
    bool anchorsList(QList<bxAnchor>& out) const;
    // Lets every anchor that needs it move its node (each node once); true
    // when a node moved, and the data then reports the change.
    bool updateAnchors();

    // Pin points: appending links this data as the pin's dependent (no
    // duplicate test); removing unlinks it. Both report the data changed.
    void addPinPoint(const bxPinPoint& pin);
    void removePinPoint(const bxPinPoint& pin);
    int pinPointIndex(const QString& name) const;

    // Block forms (ShapeForms.cpp) and XML forms (ShapeXml.cpp).
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // A snapshot holds the members, guide lines and anchors by identity.
    void createHistoryState(int index) override;
    // Then the members, builder and guide lines store theirs.
    void checkInitHistoryState(int index) override;

    // The number under which a clipboard write names this data; a linked
    // paste finds the live data again through it (never through an address).
    quint64 clipboardSerial();
    static ShapeDataImpl* liveClipboardData(quint64 serial);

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
    QList<bxPinPoint> pinPoints;
    bxNotifier notifierObject;
    QRectF bbox;
    QRectF compositesBBox;
    unsigned assignedReferenceCount = 0;
    QPainterPath closedPath;
    QPainterPath openedPath;
    bool pathsValid = false;
    QString note;
    // Made over the anchors when the transformation data is prepared,
    // released when it is reset.
    bxLinearInterpolation interpolation;
    QList<CurveEx> segments;
    bool builderAttached = false;

private:
    void initDefaults(bool linkIncludes);
    // Empties what a read fills: members, contours, guide lines, pins,
    // anchors, builder, content, name and note.
    void resetForRead();
    void readCompositeBlock(BlockReader& reader);
    void forgetClipboardSerial();
    // Releases the included shapes whose parent is this data.
    void releaseOwnMembers();
    // Emits contourRemoved on the contour's notifier.
    static void tellRemoved(const bxContour& contour);
    // Drops the caches that depend on the contour list.
    void contoursChanged(bool pathsToo);
    // Empties the contour list, dropping the dependency on each contour, and
    // hands the old contours back for reuse.
    QList<bxContour> detachContours();

    std::unique_ptr<QSvgRenderer> m_svgRenderer;
    quint64 m_clipboardSerial = 0;
};
