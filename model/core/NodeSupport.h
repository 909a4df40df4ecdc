#pragma once

// Helpers shared by the node operation files.

#include "engine/model/base/Point.h"
#include "model/contour/Contour.h"
#include "model/core/Node.h"

#include <QPointF>

namespace nodesupport {

// First node of an open contour (false for a closed one or a dead link).
inline bool isOpenStart(const bxNode& node)
{
    const bxContour c = node.contour();
    return !c.isNull() && !c.closed() && c.first() == node;
}

inline bool isOpenEnd(const bxNode& node)
{
    const bxContour c = node.contour();
    return !c.isNull() && !c.closed() && c.last() == node;
}

// Stores a handle's new position through the rounding rule of the position
// setters and marks the handle changed.
inline void moveHandle(bxNode handle, const QPointF& p)
{
    handle.setPosition(p, true);
    handle.changed();
}

// The engine's direction test of two vectors.
inline bool sameDirection(const QPointF& a, const QPointF& b)
{
    return sx::Point::isSameDirection(sx::Point(a.x(), a.y()), sx::Point(b.x(), b.y()));
}

} // namespace nodesupport
