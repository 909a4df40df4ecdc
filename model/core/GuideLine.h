#pragma once

// bxGuideLine (kind 51, tag "guide"): the user's guide, a snap line held by a
// page, a glyph layer, the font or an element. Its kind is its snap style:
// 257 page, 258 glyph (layer), 259 custom font, 260 basic font, 261 element;
// hint and zone guides carry the hint or zone mark.

#include "model/core/SnapLineImpl.h"
#include "model/core/WritePreparation.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QTransform>

class CanvasDisplayOptionsIntf;

class GuideLineImpl : public SnapLineImpl, public GuideWriteAccess {
public:
    static constexpr int Kind = 51;
    // Orientation bits of the flag word (mask 0x7000).
    enum : quint32 { Angled = 0x1000, Horizontal = 0x2000, Vertical = 0x4000, OrientationMask = 0x7000 };

    static ObjectImpl* create() { return new GuideLineImpl; }

    GuideLineImpl() = default;
    GuideLineImpl(double angle, const QPointF& center, quint32 flags, int style);
    GuideLineImpl(const QPointF& center, const QPointF& far, quint32 flags, int style);

    // The centre node, then the vector node.
    void accept(Visitor& visitor) override;
    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("guide"); }
    // A guide through the same centre and far end with the same flags, style,
    // name, colour and marks; markers, tags and the angle mode stay behind.
    bxObject clone() override;
    double distanceTo(const QPointF& point, uint mode) const override;
    QPointF offsetTo(const QPointF& point, uint mode) const override;

    QColor color() const override { return SnapLineImpl::color; }
    void setColorIndex(int index) override { colorIndex = index; }

    // The new guide's set-up: no extension, no colour, depends on its centre.
    void initialise();
    // Vector from p to the guide's line along the vertical (mode 64) or
    // horizontal line through p; (0, 0) when parallel.
    QPointF axisOffset(const QPointF& point, uint mode) const;
};

class bxGuideLine : public bxSnapLine {
public:
    bxGuideLine() = default;
    bxGuideLine(const bxGuideLine& other) = default;
    // A handle to the object when it is a guide line; null otherwise.
    explicit bxGuideLine(const bxObject& object);
    bxGuideLine& operator=(const bxGuideLine& other) = default;

    // A guide at the origin with vector (100, 0), style 0 and the marks.
    static bxGuideLine create(bool hint, bool zone);
    // Centre at the point, angle field in degrees, vector (100, 0).
    static bxGuideLine create(double angle, const QPointF& point, quint32 flags = 0x1000, int style = gsPageGuideline);
    // Centre at the line's first point, far end at its second; the guide
    // keeps the default colour and does not depend on its centre.
    static bxGuideLine create(const QLineF& line, quint32 flags = 0x1000, int style = gsPageGuideline);
    static bxGuideLine create(const QPointF& center, const QPointF& vectorPoint, quint32 flags = 0x1000,
                              int style = gsPageGuideline);
    // A horizontal glyph guide through the point.
    static bxGuideLine createHorizontal(const QPointF& point);
    // A glyph guide through two points: vertical when their x are equal,
    // horizontal when their y are, else free.
    static bxGuideLine createThrough(const QPointF& p1, const QPointF& p2);

    GuideLineImpl* guideImpl() const;

    void setStyle(int style) const;
    // Within 45 degrees of vertical.
    bool isVerticalQuarter() const;
    bool isBeamSnap() const;
    QSet<QString> tags() const;
    void setTags(const QStringList& tags) const;
    void addTag(const QString& tag) const;
    bool hasTags() const;
    // Maps centre, far end and extension through the transform.
    void applyTransform(const QTransform& t) const;
    void disconnectFromContour() const;
    // A horizontal custom font guide named "m".
    bool isMeasurementLine() const;
    // Hidden on a canvas whose display options lack the guide's option;
    // always hidden without a canvas.
    bool isHiddenOn(const CanvasDisplayOptionsIntf* canvas) const;

    // Process-wide counter, one more at each call.
    static int counterPaper();
    static bool isGuideLine(const bxObject& object);
    // Live guides first, higher styles first, basic font guides by name,
    // horizontal before others, non-vertical before vertical, then by
    // coordinate (ascending: larger first).
    static QList<bxGuideLine> sortGuideLines(const QList<bxGuideLine>& guides, bool ascending = true);
    // Distance from p to the line through the line's first point at the
    // angle (radians).
    static double distanceToLineAtAngle(const QLineF& line, double angle, const QPointF& p);
};
