#include "model/glyph/GlyphImpl.h"

#include "model/contour/ContourAudit.h"
#include "model/core/ItemsNotices.h"
#include "model/glyph/Glyph.h"
#include "model/layer/Layer.h"
#include "model/package/Package.h"
#include "model/shape/ShapeData.h"
#include "model/workspace/Preferences.h"

#include <QBrush>
#include <QPen>

#include <algorithm>

bool GlyphImpl::placeShapes(const QPen& pen, const QBrush& brush, const QList<bxShapeData>& data,
                            const std::optional<QPointF>& point, bool toOrigin)
{
    bxLayer layer = currentLayer();
    if (!layer.isValid() || data.isEmpty())
        return false;
    layer.setAllShapesSelected(false);
    const bxPackage package = bxPackage::registered(m_sxPackage);
    const bool lockContent = bxPreferences::importLockComposites();

    // The shapes go in the caller's order, which is their stacking order.
    for (const bxShapeData& element : data) {
        if (!element.isValid())
            continue;
        bxShape shape = bxShape::create(element);
        shape.setPen(pen);
        shape.setBrush(brush);
        shape.setContentLocked(lockContent);

        bool haveBearings = false;
        double left = 0;
        double right = 0;
        const QRectF box = shape.inkBox();
        if (point) {
            shape.setTransform(QTransform::fromTranslate(point->x() - box.center().x(), point->y() - box.center().y()));
        } else {
            const QRectF near = metricsRect().adjusted(-200, -200, 200, 200);
            if (!toOrigin && near.intersects(box)) {
                // Where another glyph of the package shows the same data in
                // a layer of this name, the new shape takes that placement.
                QTransform there;
                const bxGlyph source = package.isValid()
                                           ? package.findGlyphUsingShapeData(element, there, layer.name())
                                           : bxGlyph();
                if (source.isValid()) {
                    shape.setTransform(there);
                    if (layer.shapes().isEmpty()) {
                        source.syncSxGlyph();
                        const bxLayer active = source.activeLayer();
                        if (active.isValid()) {
                            active.getSidebearings(left, right);
                            haveBearings = true;
                        }
                    }
                }
            } else {
                shape.setTransform(QTransform::fromTranslate(-box.left(), -box.top()), true);
            }
        }
        shape.resetInkBox();
        layer.addShape(shape);
        if (haveBearings)
            setSB(left, right, true, false);
    }

    resetInkBox();
    if (updateSidebearings(false))
        bxItemsNotices::metricsChanged(bxObject(this));
    return true;
}

void GlyphImpl::removeEmptyShapes()
{
    for (const bxLayer& layer : qAsConst(m_layers)) {
        if (!layer.isValid() || layer.isLockedI())
            continue;
        const QList<bxShape> shapes = layer.shapes();
        for (const bxShape& shape : shapes) {
            if (!shape.haveData() && !shape.active() && !shape.isComposite())
                layer.removeShape(shape, false);
        }
    }
}

void GlyphImpl::deactivateAll()
{
    for (bxLayer layer : qAsConst(m_layers))
        layer.setActiveShape(bxShape());
}

void GlyphImpl::setAllSelected(bool selected)
{
    for (bxLayer layer : qAsConst(m_layers))
        layer.setAllSelected(selected);
}

void GlyphImpl::setAllShapesSelected(bool selected)
{
    for (bxLayer layer : qAsConst(m_layers)) {
        if (!layer.isLockedI())
            layer.setAllShapesSelected(selected);
    }
}

bool GlyphImpl::haveSelected(int mode) const
{
    if (mode == 0) {
        return std::any_of(m_layers.begin(), m_layers.end(), [](const bxLayer& l) { return l.haveSelected(0); });
    }
    if (mode == 1) {
        return std::all_of(m_layers.begin(), m_layers.end(), [](const bxLayer& l) { return l.haveSelected(1); });
    }
    return false;
}

void GlyphImpl::collectVisibleShapes(QSet<bxShape>& out) const
{
    for (const bxLayer& layer : m_layers) {
        if (!layer.isValid() || !layer.isVisibleA() || layer.isService())
            continue;
        for (const bxShape& shape : layer.shapes())
            out.insert(shape);
    }
}

void GlyphImpl::updateAudit(const QList<int>& tests)
{
    auditTests = tests;
    m_auditResults.clear();
    // The effective visibility counts the active layer as visible; a layer
    // the user hid shows no audit markers, so it is not audited either.
    if (!m_activeLayer.isValid() || !m_activeLayer.isVisible() || !m_activeLayer.isVisibleA())
        return;
    const QTransform L = m_activeLayer.transform();
    for (const bxShape& shape : m_activeLayer.shapes()) {
        if (shape.isComposite()) {
            const QTransform inner = shape.transform() * L;
            for (const bxShape& part : shape.includedShapes())
                auditShape(part, inner);
            auditShape(shape, L);
        } else if (!shape.contentLocked()) {
            auditShape(shape, L);
        }
    }
    std::stable_sort(m_auditResults.begin(), m_auditResults.end(), [](const bxAuditInfo& a, const bxAuditInfo& b) {
        return a.basic()->priority() > b.basic()->priority();
    });
}

void GlyphImpl::auditShape(const bxShape& shape, const QTransform& tx)
{
    const QTransform t2 = shape.transform() * tx;
    for (const bxContour& contour : shape.getContours()) {
        if (contour.isNull())
            continue;
        contour.impl()->update();
        QList<FaBasic*> found;
        contour.checkFa(auditTests, found, t2);
        for (FaBasic* finding : found)
            m_auditResults << bxAuditInfo(finding, t2);
    }
}
