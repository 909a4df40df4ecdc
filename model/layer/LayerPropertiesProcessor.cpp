#include "model/layer/LayerPropertiesProcessor.h"

#include "model/core/ItemsNotices.h"
#include "model/core/Model.h"
#include "model/geometry/LinearInterpolation.h"
#include "model/core/Property.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include <QHash>

#include <cmath>

namespace {
const bool kRegistered =
    (bxModel::registerKind(LayerPropertiesProcessorImpl::Kind, &LayerPropertiesProcessorImpl::create), true);

const QString kOriginalPin = QStringLiteral("__original_pin_p");
const QString kIgnore = QStringLiteral("ignore_props_processor");
const QString kBefore = QStringLiteral("before_process");
const QString kAfter = QStringLiteral("after_process");

// The group name of an element's properties: its data's name, or "S".
QString groupName(const bxShape& shape)
{
    const QString name = shape.shapeData().name();
    return name.isEmpty() ? QStringLiteral("S") : name;
}

bool ignored(const bxShape& shape)
{
    int flag = 0;
    return shape.isValid() && shape.impl()->getProperty(kIgnore, flag, 0) && flag != 0;
}

QList<bxPinPoint> pinsOf(const bxShape& shape)
{
    const ShapeDataImpl* d = shape.dataImpl();
    return d ? d->pinPoints : QList<bxPinPoint>();
}

void setBox(const bxShape& shape, const QString& key)
{
    bxShape(shape).impl()->setProperty(key, shape.transform().mapRect(shape.boundingBox()));
}

} // namespace

void LayerPropertiesProcessorImpl::gatherProperties()
{
    (void)kRegistered;
    OwnedPropertiesProcessorImpl::gatherProperties();
    const auto* layer = dynamic_cast<const LayerImpl*>(owner());
    if (!layer)
        return;
    const QList<bxShape>& shapes = layer->shapes();
    QList<QList<bxObject>> lists;
    lists.reserve(shapes.size());
    // Counting pass: how often each plain name and each group-qualified name
    // occurs beyond its first occurrence.
    QHash<QString, int> plainCount;
    QHash<QString, int> groupCount;
    const auto count = [](QHash<QString, int>& map, const QString& key) {
        auto it = map.find(key);
        if (it == map.end())
            map.insert(key, 0);
        else
            ++it.value();
    };
    for (const bxShape& shape : shapes) {
        QList<bxObject> list;
        if (shape.isValid())
            shape.getProperties(list);
        const QString g = groupName(shape);
        for (const bxObject& o : qAsConst(list)) {
            const QString n = o.name();
            count(plainCount, n);
            count(groupCount, QStringLiteral("%1.%2").arg(g, n));
        }
        lists.append(list);
    }
    // Naming pass, last element first: a name used once stays plain, a
    // name shared by several groups takes the group's name, a name shared
    // within a group numbers the group (S1.x, S2.x).
    for (int i = shapes.size() - 1; i >= 0; --i) {
        const bxShape& shape = shapes.at(i);
        if (shape.isNull() || shape.shapeData().isNull())
            continue;
        const QString g = groupName(shape);
        for (const bxObject& o : qAsConst(lists[i])) {
            const QString n = o.name();
            QString prefix;
            if (groupCount.value(QStringLiteral("%1.%2").arg(g, n)) > 0) {
                const int t = plainCount.value(n);
                plainCount.insert(n, t - 1);
                prefix = g + QString::number(t + 1);
            } else if (plainCount.value(n) != 0) {
                prefix = g;
            }
            bxProperty(o).setNamePrefix(prefix);
        }
        collectProperties(lists[i], shape.transform() * transform());
    }
    QList<bxObject> anchors;
    for (const bxPinPoint& anchor : layer->anchors) {
        const bxPropertyPoint position = anchor.positionProperty();
        if (position.isValid())
            anchors << position;
    }
    collectProperties(anchors, transform());
}

void LayerPropertiesProcessorImpl::afterProcess()
{
    const auto* layer = dynamic_cast<const LayerImpl*>(owner());
    if (!layer)
        return;
    if (bxItemsNotices::updateInterpolator()) {
        for (const bxShape& shape : layer->shapes())
            if (shape.isValid() && shape.interpolation().isNull())
                bxShape(shape).prepareTransformationData();
    }
    interpolate(layer->shapes());
    alignElements(layer->shapes(), 0);
    moveAnchors(*layer);
}

void LayerPropertiesProcessorImpl::interpolate(const QList<bxShape>& shapes)
{
    for (const bxShape& shape : shapes) {
        const bxLinearInterpolation interpolation = shape.interpolation();
        if (interpolation.isNull())
            continue;
        setBox(shape, kBefore);
        interpolation.apply();
        QList<bxObject> list;
        shape.getProperties(list);
        bxShape(shape).shapeImpl()->update();
        setBox(shape, kAfter);
        bxItemsNotices::shapeInterpolated(shape);
    }
}

void LayerPropertiesProcessorImpl::recordMove(const bxPinPoint& pin, const QTransform& t)
{
    const bxPropertyPoint property = pin.positionProperty();
    if (property.isNull())
        return;
    PropertyEntry* entry = m_entries.value(property.qualifiedName(), nullptr);
    if (!entry)
        return;
    property.impl()->setProperty(kOriginalPin, t.inverted().map(entry->point));
    entry->point = t.map(property.point());
    entry->transform = t;
}

void LayerPropertiesProcessorImpl::alignElements(const QList<bxShape>& shapes, int depth)
{
    // Members cannot include their own composite, but a damaged file could.
    if (depth > 64)
        return;
    for (const bxShape& shape : shapes)
        if (ignored(shape))
            return;
    QList<LatchRecord> records;
    QList<bxShape> deferred;
    for (const bxShape& shape : shapes) {
        ShapeImpl* s = shape.shapeImpl();
        const QList<bxPinPoint> pins = pinsOf(shape);
        if (!s || (pins.isEmpty() && !shape.isComposite()))
            continue;
        setBox(shape, kBefore);
        if (!alignLatches(shape, records))
            deferred.append(shape);
        for (const bxPinPoint& pin : pins) {
            if (pin.cloudEnabled() && !pin.isLatch())
                records.append({s, pin.positionProperty().name(), shape.transform().map(pin.point())});
        }
        if (shape.isComposite())
            alignElements(shape.includedShapes(), depth + 1);
        setBox(shape, kAfter);
    }
    for (const bxShape& shape : qAsConst(deferred)) {
        alignToExpressions(shape);
        if (shape.isComposite())
            alignElements(shape.includedShapes(), depth + 1);
    }
}

bool LayerPropertiesProcessorImpl::alignLatches(const bxShape& shape, QList<LatchRecord>& records)
{
    ShapeImpl* s = shape.shapeImpl();
    QPointF sum;
    int found = 0;
    bool anyLatch = false;
    for (const bxPinPoint& pin : pinsOf(shape)) {
        if (!pin.isLatch() || !pin.cloudEnabled())
            continue;
        anyLatch = true;
        const QString name = pin.name().mid(1);
        const QPointF current = s->matrix().map(pin.point());
        for (int i = 0; i < records.size(); ++i) {
            if (records[i].element != s && records[i].name == name) {
                sum += records[i].point - current;
                ++found;
                records.removeAt(i);
                break;
            }
        }
    }
    if (!anyLatch)
        return false;
    if (found == 0)
        return true;
    s->setMatrix(s->matrix() * QTransform::fromTranslate(sum.x() / found, sum.y() / found));
    const QTransform t = s->matrix() * transform();
    for (const bxPinPoint& pin : pinsOf(shape))
        recordMove(pin, t);
    s->update();
    s->changed();
    return true;
}

void LayerPropertiesProcessorImpl::alignToExpressions(const bxShape& shape)
{
    ShapeImpl* s = shape.shapeImpl();
    const QList<bxPinPoint> pins = pinsOf(shape);
    for (const bxPinPoint& pin : pins) {
        const bxPropertyPoint property = pin.positionProperty();
        if (property.isValid())
            property.impl()->removeProperty(kOriginalPin);
    }
    double recordX = 0, currentX = 0, recordY = 0, currentY = 0;
    int nx = 0, ny = 0;
    QList<bxPinPoint> used;
    for (const bxPinPoint& pin : pins) {
        if (pin.isLatch())
            continue;
        const bxPropertyPoint property = pin.positionProperty();
        const PropertyEntry* entry = property.isValid() ? m_entries.value(property.qualifiedName(), nullptr) : nullptr;
        if (!entry)
            continue;
        used.append(pin);
        const QPointF current = entry->transform.map(pin.point());
        if (property.expressionX().hasExpression()) {
            recordX += entry->point.x();
            currentX += current.x();
            ++nx;
        }
        if (property.expressionY().hasExpression()) {
            recordY += entry->point.y();
            currentY += current.y();
            ++ny;
        }
    }
    if (nx == 0 && ny == 0)
        return;
    const QPointF offset(nx ? (recordX - currentX) / nx : 0.0, ny ? (recordY - currentY) / ny : 0.0);
    const QTransform before = s->matrix() * transform();
    if (!ignored(shape))
        s->setMatrix(s->matrix() * QTransform::fromTranslate(offset.x(), offset.y()));
    for (const bxPinPoint& pin : qAsConst(used))
        recordMove(pin, before);
    s->update();
    s->changed();
}

void LayerPropertiesProcessorImpl::moveAnchors(const LayerImpl& layer)
{
    for (const bxPinPoint& anchor : layer.anchors) {
        if (!anchor.anchor())
            continue;
        const bxPropertyPoint position = anchor.positionProperty();
        const PropertyEntry* entry = position.isValid() ? m_entries.value(position.name(), nullptr) : nullptr;
        if (!entry)
            continue;
        const QPointF target = entry->transform.inverted().map(entry->point);
        const QPointF now = anchor.point();
        if ((std::fabs(target.x() - now.x()) > 1e-12 || std::fabs(target.y() - now.y()) > 1e-12) && !anchor.isLatch()) {
            anchor.setPoint(target);
            bxPinPoint(anchor).changed();
            bxItemsNotices::movedPinPoints().append(anchor);
        }
        position.impl()->removeProperty(kOriginalPin);
    }
}
