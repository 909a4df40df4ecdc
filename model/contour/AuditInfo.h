#pragma once

// bxAuditInfo: one contour-audit finding placed in its glyph: the finding
// (owned, deleted with the last handle), the transform from the finding's
// contour to the glyph and the canvas item that shows it (null until the
// canvas makes one).

#include "model/core/Object.h"

#include <QPainterPath>
#include <QPointF>
#include <QTransform>

class FaBasic;
class AuditInfoImpl;

class bxAuditInfo : public bxObject {
public:
    bxAuditInfo() = default;
    bxAuditInfo(const bxAuditInfo& other) = default;
    bxAuditInfo& operator=(const bxAuditInfo& other) = default;
    // Takes the finding over.
    bxAuditInfo(FaBasic* finding, const QTransform& transform);

    // The finding; null for a null handle.
    FaBasic* basic() const;
    QTransform transform() const;
    // The finding's location in glyph coordinates, rounded (halves away
    // from zero) while "editor.round_coordinates" is on.
    QPointF glyphLocation() const;
    // The point through the transform, never rounded.
    QPointF glyphLocation(const QPointF& point) const;
    // The path through the transform, its points rounded like glyphLocation.
    void mapPath(QPainterPath& path) const;
    bxObject item() const;
    void setItem(const bxObject& item);

private:
    AuditInfoImpl* info() const;
};
