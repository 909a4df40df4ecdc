// Building a layer from glyph components: each component places a copy of
// another glyph's layer (its elements on shared data, its anchors and guide
// lines) with a transform; marks attach to bases through their anchors.

#include "engine/opentype/GlyphNameTable.h"
#include "model/builders/CompositeBuilders.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"
#include "model/shape/ShapeData.h"
#include "model/workspace/Preferences.h"

#include <QHash>

namespace {

const QString kTempPrefix = QStringLiteral("|temp|");

// The layer of the component glyph that the build copies: the one named
// like the base name (any case), else the active one; a glyph with exactly
// one layer that is no mask gives that layer.
bxLayer sourceLayer(const bxGlyph& glyph, const QString& baseName)
{
    bxLayer layer = baseName.isEmpty() ? glyph.activeLayer()
                                       : glyph.glyphImpl()->findLayer(baseName, Qt::CaseInsensitive);
    if (layer.isValid())
        return layer;
    bxLayer only;
    for (const bxLayer& l : glyph.layers()) {
        if (!l.isValid() || l.isMask())
            continue;
        if (only.isValid())
            return bxLayer();  // two or more: none is the one
        only = l;
    }
    return only;
}

void applyColor(bxShape& shape, const QColor& color)
{
    if (color == QColor(Qt::black))
        return;
    shape.setProperty(QStringLiteral("shape_brush_color"), QVariant(shape.brush().color()));
    shape.setBrush(QBrush(color));
}

} // namespace

bool LayerImpl::setGlyphComponents(const QList<GlyphComponent>& components, double width, const bxPackage& package,
                                   bool colorize)
{
    bxLayer self(this);
    anchors.clear();
    QString baseName = nameWithoutSuffix(name());
    if (baseName.startsWith(kTempPrefix))
        baseName.remove(0, kTempPrefix.size());
    const bxGlyph owner(liveGlyph());
    const quint32 ownId = owner.isValid() ? otl::GlyphNameTable::idOf(owner.name().toStdString()) : 0;
    for (const GlyphComponent& c : components) {
        if (c.name_id == ownId)
            return false;
    }

    const bool locked = bxPreferences::importLockComposites();
    QHash<QString, QPointF> placedAnchors;
    QList<bxShape> newShapes;
    QList<bxGuideLine> newGuides;
    int counter = 0;
    double advance = 0;
    for (const GlyphComponent& component : components) {
        const QString glyphName = QString::fromStdString(otl::GlyphNameTable::nameOf(component.name_id));
        const bxGlyph glyph = package.findName(glyphName);
        if (!glyph.isValid())
            continue;
        glyph.syncSxGlyph();
        const bxLayer source = sourceLayer(glyph, baseName);
        if (!source.isValid()) {
            advance = glyph.glyphImpl()->advanceWidth() * component.width_scale;
            continue;
        }
        advance = source.advanceWidth() * component.width_scale;
        const QColor color = colorize && counter != 0 ? QColor::fromHsl((30 * counter) % 360, 100, 100, 255)
                                                      : QColor(Qt::black);
        ++counter;

        // A mark's "_name" anchor lands on the base anchor "name".
        QTransform t = component.transform;
        if (component.use_anchors) {
            for (const bxPinPoint& a : source.anchors()) {
                const QString n = a.name();
                if (a.cloudEnabled() && n.size() > 1 && n.startsWith(QLatin1Char('_')) && placedAnchors.contains(n.mid(1))) {
                    const QPointF shift = placedAnchors.value(n.mid(1)) - a.point();
                    t = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), shift.x(), shift.y());
                    break;
                }
            }
        }
        for (const bxPinPoint& a : source.anchors()) {
            const QString n = a.name();
            if (component.use_anchors && (n.isEmpty() || n.startsWith(QLatin1Char('_'))))
                continue;
            const QPointF p = t.map(a.point());
            bxPinPoint anchor = self.findAnchor(n);
            if (anchor.isValid()) {
                anchor.setPoint(p);
            } else {
                anchor = bxPinPoint::create(p);
                anchor.setName(n);
                anchor.setAnchor(true);
                const bxPropertyPoint from = a.positionProperty();
                const QString ex = from.expressionX().expression();
                const QString ey = from.expressionY().expression();
                if (!ex.isEmpty())
                    anchor.positionProperty().setExpressionX(ex);
                if (!ey.isEmpty())
                    anchor.positionProperty().setExpressionY(ey);
                self.addAnchor(anchor);
            }
            if (anchor.cloudEnabled() && !anchor.name().isEmpty() && !anchor.name().startsWith(QLatin1Char('_')))
                placedAnchors.insert(anchor.name(), p);
        }

        // Elements on the source's data; several outlines of one of several
        // components go into one group placed by t.
        const QList<bxShape> sourceShapes = source.shapes();
        const int outlines = source.shapesCount(kOutlineShapes);
        const bool grouped = outlines > 1 && components.size() > 1;
        bxShape group;
        if (grouped) {
            group = bxShape::create();
            group.setShapeBuilder(bxGroupShapesBuilder());
            group.setTransform(t);
            group.setContentLocked(locked);
            newShapes << group;
        }
        if (outlines > 0) {
            int k = 0;
            for (const bxShape& from : sourceShapes) {
                ++k;
                bxShapeData data = from.shapeData();
                if (!data.isValid())
                    continue;
                bxShape shape = bxShape::create(data, true);
                shape.assignStyle(from);
                if (data.name().isEmpty())
                    data.setName(grouped || outlines != 1 ? glyphName + QString::number(k) : glyphName);
                applyColor(shape, color);
                if (grouped) {
                    group.includeShape(shape);
                } else {
                    shape.setTransform(from.transform() * t);
                    shape.setContentLocked(locked);
                    newShapes << shape;
                }
            }
        }
        if (grouped) {
            const bxObject builder = group.shapeData().builder();
            if (builder.isValid())
                builder.impl()->update();
        }

        for (const bxGuideLine& line : source.guidelines()) {
            bxGuideLine copy(bxObject::cloneObject(line));
            copy.applyTransform(t);
            newGuides << copy;
        }
    }

    const QList<bxShape> old = m_shapes;
    for (const bxShape& shape : old)
        removeShape(shape, false, true);
    for (const bxShape& shape : qAsConst(newShapes)) {
        if (shape.isValid())
            addShape(shape);
    }
    guidelines = newGuides;
    resetInkBox();
    self.setAdvanceWidth(width == 0 ? advance : width);
    self.applyNumericMetrics(false);
    return true;
}

bool bxLayer::setGlyphComponents(const QList<GlyphComponent>& components, double width, const bxPackage& package,
                                 bool colorize)
{
    LayerImpl* d = layerImpl();
    return d && d->setGlyphComponents(components, width, package, colorize);
}
