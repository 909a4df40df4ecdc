#include "model/core/WritePreparation.h"

#include "model/core/GuideLine.h"
#include "model/core/ObjectImpl.h"
#include "model/core/ObjectKinds.h"
#include "model/workspace/StorageInfo.h"

namespace {

// Kinds of the upper model folders, which this one does not include.
constexpr int KindLayer = 61;
constexpr int KindGlyph = 62;

QColor toRgb(const QColor& color)
{
    return color.toRgb();
}

template <typename T>
T* access(const bxObject& object)
{
    return dynamic_cast<T*>(object.impl());
}

} // namespace


void walkIncludedShapes(Visitor& visitor, const QList<bxObject>& shapes)
{
    for (const bxObject& shape : shapes) {
        if (!shape.isNull())
            visitor.visitAndDescend(shape);
    }
}

namespace {

// The index of the value in the table, appended when new. Values of one hash
// are chained through `next` from the most recent one.
template <typename T>
int intern(QList<T>& table, StyleIndex& index, const T& value, uint hash)
{
    const auto head = index.first.constFind(hash);
    const int previous = head == index.first.constEnd() ? -1 : *head;
    for (int i = previous; i >= 0; i = index.next.at(i))
        if (table.at(i) == value)
            return i;
    const int at = table.size();
    table.append(value);
    index.next.append(previous);
    index.first.insert(hash, at);
    return at;
}

uint brushHash(const QBrush& brush)
{
    return qHash(qMakePair(int(brush.style()), brush.color().rgba()));
}

} // namespace

int ShapesPropsCounter::internPen(const QPen& pen)
{
    QPen rgb(pen);
    rgb.setColor(toRgb(pen.color()));
    const uint hash = qHash(qMakePair(qMakePair(int(rgb.style()), int(rgb.capStyle()) ^ (int(rgb.joinStyle()) << 8)),
                                      qMakePair(rgb.widthF(), brushHash(rgb.brush()))));
    return intern(m_pens, m_penIndex, rgb, hash);
}

int ShapesPropsCounter::internBrush(const QBrush& brush)
{
    QBrush rgb(brush);
    rgb.setColor(toRgb(brush.color()));
    return intern(m_brushes, m_brushIndex, rgb, brushHash(rgb));
}

int ShapesPropsCounter::internColor(const QColor& color)
{
    const QColor rgb = toRgb(color);
    return intern(m_colors, m_colorIndex, rgb, qHash(quint64(rgb.rgba64())));
}

void ShapesPropsCounter::visit(const bxObject& object)
{
    switch (object.type()) {
    case kShapeKind:
        if (auto* shape = access<ShapeWriteAccess>(object)) {
            walkIncludedShapes(*this, shape->includedShapes());
            const int pen = internPen(shape->pen());
            const int brush = internBrush(shape->brush());
            shape->setStyleIndexes(pen, brush);
        }
        setSkip();  // the contours of a shape are not visited
        break;
    case KindLayer:
        if (auto* layer = access<LayerWriteAccess>(object))
            layer->setWireframeColorIndex(internColor(layer->currentWireframeColor()));
        break;
    case GuideLineImpl::Kind:
        if (auto* guide = access<GuideWriteAccess>(object)) {
            const QColor color = guide->color();
            guide->setColorIndex(color.alpha() == 0 ? -1 : internColor(color));
        }
        break;
    case KindGlyph:
        if (auto* glyph = access<GlyphWriteAccess>(object))
            glyph->loadPendingData();
        break;
    default:
        break;
    }
}

void ShapesPropsCounter::count(StorageInfo& storage, const bxObject& object)
{
    ShapesPropsCounter counter;
    object.accept(counter);
    storage.pens() = std::move(counter.m_pens);
    storage.brushes() = std::move(counter.m_brushes);
    storage.colors() = std::move(counter.m_colors);
}

void CollectShapesData::store(const bxObject& object)
{
    if (object.isNull() || !m_target)
        return;
    // The write index widened with its sign.
    m_target->insert(quint64(qint64(object.impl()->writeIndex())), object);
}

void CollectShapesData::visit(const bxObject& object)
{
    switch (object.type()) {
    case kShapeDataKind:
        store(object);
        break;
    case kShapeKind:
        if (auto* shape = access<ShapeWriteAccess>(object)) {
            shape->shapeData().accept(*this);
            walkIncludedShapes(*this, shape->includedShapes());
            store(shape->shapeBuilder());
        }
        setSkip();
        break;
    default:
        break;
    }
}

void CollectShapesData::collect(StorageInfo& storage, const bxObject& object)
{
    CollectShapesData collector(&storage.objectsByKey());
    object.accept(collector);
}
