#include "model/layer/LayerImpl.h"

#include "model/core/Visitor.h"

#include "engine/model/glyph/TrueTypeData.h"
#include "model/core/ItemsNotices.h"
#include "model/core/Model.h"
#include "model/core/Object.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"

namespace {

ObjectImpl* createLayer()
{
    return new LayerImpl;
}

// Object readers create empty layers through the model's factory.
const bool kRegistered = (bxModel::registerKind(LayerImpl::Kind, &createLayer), true);

} // namespace

LayerImpl::LayerImpl()
    : wireframeColor(paletteColor(0))
{
    (void)kRegistered;
}

LayerImpl::LayerImpl(GlyphImpl* owner)
    : wireframeColor(QStringLiteral("#004b96"))
{
    setGlyph(owner);
}

LayerImpl::~LayerImpl()
{
    // The processor holds this layer weakly.
    if (auto* processor = dynamic_cast<OwnedPropertiesProcessorImpl*>(propertiesProcessor.processorImpl()))
        processor->setOwner(nullptr);
    setGlyph(nullptr);
}

void LayerImpl::setGlyph(GlyphImpl* glyph)
{
    if (glyph == m_glyph)
        return;
    if (m_glyph)
        m_glyph->forgetLayer(this);
    m_glyph = glyph;
    if (m_glyph)
        m_glyph->rememberLayer(this);
}

GlyphImpl* LayerImpl::liveGlyph() const
{
    return m_glyph && !m_glyph->isReleased() ? m_glyph : nullptr;
}

QColor LayerImpl::paletteColor(int index)
{
    QColor c;
    // From index 30 on the value would pass 1.0 (an invalid colour): it
    // stays at full brightness.
    c.setHsvF(((index * 70) % 360) / 360.0, 1.0, qMin(1.0, (index / 5) * 0.1 + 0.5), 1.0);
    return c;
}

void LayerImpl::accept(Visitor& visitor)
{
    // The elements, then the guide lines; anchors are not walked.
    const QList<bxShape> shapes = m_shapes;
    for (const bxShape& shape : shapes) {
        if (!visitor.walkChild(shape))
            return;
    }
    const QList<bxGuideLine> lines = guidelines;
    for (const bxGuideLine& line : lines) {
        if (!visitor.walkChild(line))
            return;
    }
}

void LayerImpl::release()
{
    HistObjectImpl::release();
    // An element and its data hold each other: releasing the element is what
    // lets both go.
    QList<bxShape> shapes;
    shapes.swap(m_shapes);
    for (bxShape& shape : shapes)
        shape.release();
    QList<bxGuideLine> guides;
    guides.swap(guidelines);
    for (bxGuideLine& guide : guides)
        guide.release();
    QList<bxPinPoint> pins;
    pins.swap(anchors);
    for (bxPinPoint& pin : pins)
        pin.release();
    setGlyph(nullptr);
    releasePropertiesProcessor();
}

bxObject LayerImpl::clone()
{
    auto* copy = new LayerImpl;
    bxObject handle(copy);
    QHash<ObjectImpl*, bxObject> map;
    cloneInto(copy, cloneAll, map);
    return handle;
}

void LayerImpl::cloneInto(LayerImpl* t, unsigned flags, QHash<ObjectImpl*, bxObject>& map) const
{
    if (!t)
        return;
    if (flags & cloneProperties) {
        t->opacity = opacity;
        t->isLocked = isLocked;
        t->isVisible = isVisible;
        t->isService = isService;
        t->isWireframe = isWireframe;
        t->note = note;
        t->setName(name());
        t->wireframeColor = wireframeColor;
        t->hasAdvanceWidth = hasAdvanceWidth;
        t->hasAdvanceHeight = hasAdvanceHeight;
        t->advanceWidth = advanceWidth;
        t->advanceHeight = advanceHeight;
        t->metricsWidth = metricsWidth;
        t->metricsLeft = metricsLeft;
        t->metricsRight = metricsRight;
        t->hasMetricsWidth = hasMetricsWidth;
        t->hasMetricsLeft = hasMetricsLeft;
        t->hasMetricsRight = hasMetricsRight;
        t->isAutoLayer = isAutoLayer;
        t->autoRecipe = autoRecipe;
        t->sourceLocation = sourceLocation;
    }
    if (flags & cloneTrueType) {
        t->tthProgram = tthProgram;
        if (ttData) {
            if (!t->ttData)
                t->ttData = std::make_unique<sx::TrueTypeData>();
            *t->ttData = *ttData;
        }
    }
    if (flags & cloneTransform)
        t->transform = transform;
    if (flags & cloneGuides) {
        t->guidelines.clear();
        for (const bxGuideLine& guide : guidelines) {
            if (guide.isNull())
                continue;
            const bxGuideLine copy(guide.clone());
            map.insert(guide.impl(), copy);
            t->guidelines.append(copy);
        }
    }
    if (flags & cloneAnchors) {
        for (const bxPinPoint& anchor : qAsConst(t->anchors))
            t->independed(anchor.impl());
        t->anchors.clear();
        bxLayer target(t);
        for (const bxPinPoint& anchor : anchors) {
            if (anchor.isValid())
                target.addAnchor(bxPinPoint(anchor.clone()));
        }
    }
    cloneElementsInto(t, flags, map);
}

void LayerImpl::aboutToDelete()
{
    bxItemsNotices::objectDestroyed(this);
}
