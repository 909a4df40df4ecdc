#include "model/layer/LayerPropertiesProcessor.h"

#include "model/core/Model.h"
#include "model/core/Property.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeData.h"

namespace {
const bool kRegistered =
    (bxModel::registerKind(LayerPropertiesProcessorImpl::Kind, &LayerPropertiesProcessorImpl::create), true);
} // namespace

void LayerPropertiesProcessorImpl::gatherProperties()
{
    OwnedPropertiesProcessorImpl::gatherProperties();
    const auto* layer = dynamic_cast<const LayerImpl*>(owner());
    if (!layer)
        return;
    for (const bxShape& shape : layer->shapes()) {
        if (shape.isNull())
            continue;
        QList<bxObject> list;
        shape.getProperties(list);
        if (list.isEmpty())
            continue;
        QString prefix = shape.shapeData().name();
        if (prefix.isEmpty())
            prefix = QStringLiteral("S");
        for (const bxObject& o : qAsConst(list))
            bxProperty(o).setNamePrefix(prefix);
        collectProperties(list, shape.transform() * transform());
    }
    // Anchors take part by their position, named like the anchor.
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
    // A pin's position property does not move the pin: the anchors whose
    // position was evaluated anew are moved here.
    const auto* layer = dynamic_cast<const LayerImpl*>(owner());
    if (!layer)
        return;
    for (const bxPinPoint& anchor : layer->anchors) {
        const bxPropertyPoint position = anchor.positionProperty();
        for (const PropertyEntry* e : qAsConst(m_entries)) {
            if (e->changed && e->kind == PropertyEntry::Point && e->property == position) {
                anchor.setPoint(e->transform.inverted().map(e->point));
                break;
            }
        }
    }
}
