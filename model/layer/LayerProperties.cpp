// The layer's expression-bound values: its "width" property, the properties
// of its guide lines and anchors, and the processor that evaluates them with
// those of its elements.

#include "model/layer/LayerImpl.h"

#include "model/glyph/GlyphImpl.h"
#include "model/layer/LayerPropertiesProcessor.h"

void LayerImpl::initPropertiesProcessor()
{
    if (advanceWidthProperty.isNull()) {
        const double width = hasAdvanceWidth ? advanceWidth : (liveGlyph() ? liveGlyph()->advanceWidth() : 0.0);
        advanceWidthProperty = bxPropertyDouble::create(QStringLiteral("width"), width, QStringLiteral("width"),
                                                        bxObject(this));
    }
    if (propertiesProcessor.isValid())
        return;
    auto* processor = new LayerPropertiesProcessorImpl;
    processor->setOwner(this);
    processor->setName(QStringLiteral("Layer_proc"));
    propertiesProcessor = bxPropertiesProcessor(bxObject(processor));
    for (const bxShape& shape : qAsConst(m_shapes))
        if (shape.isValid())
            processor->depended(shape.impl());
    processor->depended(advanceWidthProperty.impl());
}

void LayerImpl::releasePropertiesProcessor()
{
    if (PropertiesProcessorImpl* p = propertiesProcessor.processorImpl())
        p->release();
    propertiesProcessor = bxPropertiesProcessor();
    // The property counts its owner, this layer: let it go here, or the two
    // would keep each other alive.
    if (advanceWidthProperty.isValid())
        advanceWidthProperty.release();
}

bool LayerImpl::getProperty(const QString& name, double& value, double def) const
{
    if (name.compare(QLatin1String("width"), Qt::CaseInsensitive) != 0)
        return HistObjectImpl::getProperty(name, value, def);
    const GlyphImpl* glyph = liveGlyph();
    if (!glyph) {
        value = def;
        return false;
    }
    value = glyph->advanceWidth();
    return true;
}

void LayerImpl::getProperties(QList<bxObject>& list)
{
    if (advanceWidthProperty.isValid())
        list.append(advanceWidthProperty);
    for (const bxGuideLine& guide : qAsConst(guidelines))
        if (guide.isValid())
            guide.getProperties(list);
    for (const bxPinPoint& anchor : qAsConst(anchors)) {
        const bxPropertyPoint position = anchor.positionProperty();
        if (position.isValid())
            list.append(position);
    }
}
