#pragma once

// bxPinPoint (kind 27, "Pin"): a named point of a layer or of shape data.
// Layer anchors, where marks attach, are pin points; elements carry pin
// points in their data. A pin hands out its position as an expression-bound
// point property (key "position"), made on first request, so that the
// properties processors can drive x and y by expressions. A pin whose name
// starts with "_" is a latch: it follows the property named like it without
// the underscore.
//
// Operations on a null or released pin do nothing; getters answer empty
// values.

#include "model/core/Object.h"
#include "model/core/Property.h"

#include <QPointF>

class PinPointImpl;

class bxPinPoint : public bxObject {
public:
    static constexpr int kKind = 27;
    enum PinPointStyle { FreePosition = 1, ShapeBound = 2 };

    bxPinPoint() = default;
    bxPinPoint(const bxObject& other) : bxObject(other) {}
    // A new pin at the position: cloud on, anchor off, no name.
    static bxPinPoint create(const QPointF& point = QPointF(), int style = FreePosition);
    static bool isPinPoint(const bxObject& object);

    PinPointImpl* pinImpl() const;

    QPointF point() const;
    // Rounds with "editor.strong_round"; reports a change only when the
    // position moves by more than 1e-12.
    void setPoint(const QPointF& point) const;
    void translate(const QPointF& vector) const;
    int style() const;
    bool cloudEnabled() const;
    void setCloudEnabled(bool on) const;
    bool anchor() const;
    void setAnchor(bool on) const;
    // The name is not empty and starts with "_".
    bool isLatch() const;
    // The position as a point property named like the pin (null for a null
    // pin). Writing the property does not move the pin: the processors move
    // pins themselves.
    bxPropertyPoint positionProperty() const;
};
