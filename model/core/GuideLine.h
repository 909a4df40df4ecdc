#pragma once

// bxGuideLine: a guide line (kind 51, tag "guide") through two points P1 and
// P2, with its orientation bits, guide kind code, colour and owner (a layer,
// shape data or package). This is the part that hosts need: making,
// transforming, naming and owning lines. Lines bound to nodes, hints and
// zones join with their users.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/core/WritePreparation.h"

#include <QColor>
#include <QPointF>
#include <QTransform>

class GuideLineImpl : public ObjectImpl, public GuideWriteAccess {
public:
    static constexpr int Kind = 51;
    // Orientation bits of the flag word (mask 0x7000).
    enum : quint32 { Angled = 0x1000, Horizontal = 0x2000, Vertical = 0x4000, OrientationMask = 0x7000 };
    // Kind code of a free guide line.
    static constexpr int FreeGuideKind = 258;

    static ObjectImpl* create() { return new GuideLineImpl; }

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("guide"); }
    bxObject clone() override;

    QColor color() const override { return m_color; }
    void setColorIndex(int index) override { colorIndex = index; }

    QPointF p1;
    QPointF p2;
    quint32 flags = 0;
    int guideKind = FreeGuideKind;
    QColor m_color;
    int colorIndex = -1;
    // The host; weak, the host holds the line.
    bxObject owner;
};

class bxGuideLine : public bxObject {
public:
    bxGuideLine() = default;
    bxGuideLine(const bxGuideLine& other) = default;
    // A handle to the object when it is a guide line; null otherwise.
    explicit bxGuideLine(const bxObject& object);
    bxGuideLine& operator=(const bxGuideLine& other) = default;

    // A horizontal line through the point (angle 0).
    static bxGuideLine create(const QPointF& point);
    // A line through two points: vertical when their x are equal, else angled.
    static bxGuideLine create(const QPointF& p1, const QPointF& p2);

    GuideLineImpl* guideImpl() const;

    bool isHorizontal() const;
    bool isVertical() const;
    QPointF centerPoint() const;
    QPointF vectorPoint() const;
    double length() const;

    int guideKind() const;
    void setGuideKind(int code);
    bxObject owner() const;
    void setOwner(const bxObject& owner);

    // Maps both points through the transform and reports the change.
    void applyTransform(const QTransform& t);
};
