#pragma once

// SnapLineImpl: a straight snapping line through a centre node along a
// vector node, with an optional extension (a parallel companion line fixed
// by an extension node), markers along it, a colour, tags and an expression
// binding its coordinate. The base of every guide line. Geometry and editing
// in SnapLine.cpp, markers in SnapLineMarkers.cpp, storage in
// SnapLineForms.cpp.

#include "model/core/MarkerPoint.h"
#include "model/core/Node.h"
#include "model/core/Property.h"
#include "model/core/SnapObject.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

// A saved geometry of a snap line (for interactive edits to go back to).
struct SnapLineMemento {
    struct Marker {
        double position = 0;
        uint flags = 0;
        int key = 0;
    };
    QPointF center;
    QPointF vector;
    quint32 snapFlags = 0;
    double extPosition = 0;
    QList<Marker> markers;
};

// One marker's place on the canvas (markersPoints).
struct SnapMarkerPoint {
    QPointF point;
    uint flags = 0;
    bxMarkerPoint marker;
};

class SnapLineImpl : public SnapObjectImpl {
public:
    SnapLineImpl();
    // Centre at the point, vector (100, 0), angle field in degrees.
    SnapLineImpl(double angle, const QPointF& center, quint32 flags);
    // Centre at the point, far end at the second point.
    SnapLineImpl(const QPointF& center, const QPointF& second, quint32 flags);
    ~SnapLineImpl() override;

    bool update() override;
    using SnapObjectImpl::getProperty;
    using SnapObjectImpl::setProperty;
    // "position" is the centre.
    void setProperty(const QString& name, const QPointF& value) override;
    bool getProperty(const QString& name, QPointF& value) const override;
    // The binding property (made when the line has a name).
    void getProperties(QList<bxObject>& list) override;
    void release() override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    void write(BlockWriter& writer) override;
    bool readBin(LegacyBlockReader& reader) override;
    bool read(BlockReader& reader) override;
    // Same kind, same node positions and angle field, same name.
    bool isEqual(const bxObject& other) const override;
    // Writes the line's coordinate into its owner's metric (metric guides of
    // the package); nothing here.
    virtual void updateOwnerHook() {}

    // Geometry.
    QPointF vector() const;
    QPointF centerPoint() const { return center.position(); }
    QPointF vectorPoint() const { return centerPoint() + vector(); }
    double angleRadians() const;
    bool isHorizontal() const { return (snapFlags & 0x7000) == 0x2000; }
    bool isVertical() const { return (snapFlags & 0x7000) == 0x4000; }
    bool isShortGuideline() const;
    bool isAbsoluteMarkerPos() const { return (snapFlags & 0x80) != 0; }
    bool haveExtLine() const { return extNode.isValid(); }
    QLineF linef() const;
    QLineF extLinef() const;
    double extPosition() const;
    // Sign of the extension's side: 1 left, -1 right, 0 none.
    int extSide() const;

    // Editing (each reports the change unless said otherwise).
    void setCenterPoint(const QPointF& p, bool moveVector, bool round);
    void moveCentreTo(const QPointF& p, bool keepFar, bool round);
    // The centre to the line's first point, the far end to its second.
    void setLine(const QLineF& line, bool round);
    void assignGeometry(const SnapLineImpl& other);
    void setPoint(const QPointF& p, bool skip, bool round);
    double setAngle(double radians, bool round);
    void setLength(double length, bool round);
    void setCoordinate(double c, bool round);
    void moveBy(const QPointF& delta, bool round);
    void applyTransform(const QTransform& t);
    void setExtPosition(double d, bool round);
    void setExtNode(const bxNode& node);
    void setExtPoint(const QPointF& p, bool round);
    void bindToNode(const bxNode& node, bool moveVector);
    void setNode(const bxNode& node);
    void disconnectFromContour();
    void setAngleMode(int mode);
    void setAbsoluteMarkersPos(bool on);

    // Expression binding (the y expression of horizontal lines, the x one of
    // vertical lines).
    const bxPropertyPoint& ensureProperty();
    QString expression() const;
    void setExpression(const QString& text, bool round);

    // Markers (SnapLineMarkers.cpp).
    QPointF markerPoint(const bxMarkerPoint& marker) const;
    QPointF markerPoint(const bxMarkerPoint& marker, const QTransform& t) const { return t.map(markerPoint(marker)); }
    void setMarkerFromPoint(const bxMarkerPoint& marker, const QPointF& p) const;
    double markerRelativePosition(const bxMarkerPoint& marker) const;
    void setMarkerRelativePosition(const bxMarkerPoint& marker, double t) const;
    QPointF pointAt(double t) const;
    double pointParameter(const QPointF& p) const;
    double projectionDistance(const QPointF& p) const;
    bool addMarker(const bxMarkerPoint& marker);
    bxMarkerPoint addMarkerAt(const QPointF& p, uint flags, int key);
    bool removeMarker(const bxMarkerPoint& marker);
    int removeMarkers(int keyMask);
    void sortMarkers();
    void markersPoints(QList<SnapMarkerPoint>& out, int key, bool sort);
    void markersPoints(QList<SnapMarkerPoint>& out, int key, const QTransform& t, bool sort);

    SnapLineMemento createMemento() const;
    void restoreMemento(const SnapLineMemento& memento);

    int angleMode = 1;
    double angle = 0;  // degrees, QLineF convention
    double lengthCache = 0;
    bxNode center;
    bxNode vectorNode;
    bxNode extNode;
    QPointF extOffset;
    QList<bxMarkerPoint> markers;
    QRectF constraints;
    QColor color = QColor(0, 0, 0, 0);
    int colorIndex = -1;
    QSet<QString> tags;
    bxPropertyPoint property;

protected:
    // Replaces the centre node, moving the links of the line and its property.
    void replaceCenter(const bxNode& node);
    // The far end of the centre's guide line for the vector angle mode.
    bool centerGuideLine(QLineF& line) const;
    void recomputeExtOffset();
    // The point a reader found for a node, when its node is missing or dead.
    void repairNodes(const QPointF& centerPoint, const QPointF& vectorPoint, const QPointF& extPoint);

private:
    void initNodes(const QPointF& centerPoint);
};

class bxSnapLine : public bxSnapObject {
public:
    bxSnapLine() = default;
    bxSnapLine(const bxObject& other) : bxSnapObject(dynamic_cast<SnapLineImpl*>(other.impl()) ? other : bxObject()) {}

    SnapLineImpl* lineImpl() const;

    double angle() const;
    double length() const;
    QPointF centerPoint() const;
    QPointF vectorPoint() const;
    bxNode center() const;
    bxNode vector() const;
    QPointF startPoint() const;
    QLineF linef() const;
    QLineF extLinef() const;
    double extPosition() const;
    bool haveExtLine() const;
    bool isHorizontal() const;
    bool isVertical() const;
    bool isShortGuideline() const;
    bool isAbsoluteMarkerPos() const;
    bool isExtOnLeft() const;
    bool isExtOnRight() const;
    bool isVectorAngleBound() const;
    QList<bxMarkerPoint> markers() const;
    QColor color() const;
    bool hasColor() const;
    void setColor(const QColor& color) const;
    int angleMode() const;
    QRectF constraints() const;
    QString expression() const;
    bool hasExpression() const;
    void setExpression(const QString& text, bool round = false) const;
    double markerPosition(const bxMarkerPoint& marker) const;
    void updateOwner() const;

    // Editing (SnapLineHandle.cpp); each does nothing on a null handle.
    void setCenterPoint(const QPointF& p, bool moveVector = false, bool round = false) const;
    void setPoint(const QPointF& p, bool skip = false, bool round = false) const;
    double setAngle(double radians, bool round = false) const;
    void setLength(double length, bool round = false) const;
    void setCoordinate(double c, bool round = false) const;
    void moveBy(const QPointF& delta, bool round = false) const;
    void moveCentreTo(const QPointF& p, bool keepFar = false, bool round = false) const;
    void setLine(const QLineF& line, bool round = false) const;
    void assignGeometry(const bxSnapLine& other) const;
    void bindToNode(const bxNode& node, bool moveVector = false) const;
    void setNode(const bxNode& node) const;
    void setExtNode(const bxNode& node) const;
    void setExtPoint(const QPointF& p, bool round = false) const;
    void setExtPosition(double d, bool round = false) const;
    void setAngleMode(int mode) const;
    void setAbsoluteMarkersPos(bool on) const;
    SnapLineMemento createMemento() const;
    void restoreMemento(const SnapLineMemento& memento) const;

    // Markers.
    QPointF markerPoint(const bxMarkerPoint& marker) const;
    QPointF markerPoint(const bxMarkerPoint& marker, const QTransform& t) const;
    void setMarkerFromPoint(const bxMarkerPoint& marker, const QPointF& p) const;
    double markerRelativePosition(const bxMarkerPoint& marker) const;
    void setMarkerRelativePosition(const bxMarkerPoint& marker, double t) const;
    QPointF pointAt(double t) const;
    double projectionDistance(const QPointF& p) const;
    double pointParameter(const QPointF& p) const;
    // False when another marker lies within 1e-4 of its position.
    bool addMarker(const bxMarkerPoint& marker) const;
    bxMarkerPoint addMarkerAt(const QPointF& p, uint flags, int key) const;
    bool removeMarker(const bxMarkerPoint& marker) const;
    int removeMarkers(int keyMask) const;
    void sortMarkers() const;
};
