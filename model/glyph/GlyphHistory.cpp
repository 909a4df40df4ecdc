// Undo and redo across one glyph: the glyph's own snapshots, and the glyph
// history, a view over the history states of all its undoable objects.

#include "model/glyph/GlyphHistory.h"

#include "model/contour/Contour.h"
#include "model/core/GuideLine.h"
#include "model/glyph/Glyph.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kUnnamedMemberKind = 185;
constexpr int kFirstBuilderKind = 72;
constexpr int kLastBuilderKind = 83;
constexpr int kBuilderStrokeKind = 82;

int kindOf(const bxObject& object)
{
    return object.impl() ? object.impl()->type() : -1;
}

bool isBuilderKind(int kind)
{
    return kind >= kFirstBuilderKind && kind <= kLastBuilderKind;
}

// The walk of the glyph's tree, starting at the glyph itself.
void walkGlyph(GlyphImpl* glyph, Visitor& visitor)
{
    walkWithEnterLeave(visitor, bxObject(glyph));
}

} // namespace

namespace glyphhistory {

bool isMemberKind(int kind)
{
    return kind == GuideLineImpl::Kind || kind == kShapeKind || kind == kShapeDataKind || kind == LayerImpl::Kind
        || kind == GlyphImpl::Kind || kind == kUnnamedMemberKind;
}

bool isOpaqueKind(int kind)
{
    return kind == bxContour::kKind || isBuilderKind(kind);
}

} // namespace glyphhistory

// --- visitors -----------------------------------------------------------------

void GlyphImpl::ChangesDetector::visit(const bxObject& object)
{
    if (object.isHistoryCapable() && object.historyIndex() > 1) {
        result = true;
        setStop();
    }
}

void GlyphImpl::CollectGlyphHistoryStates::visit(const bxObject& object)
{
    const int kind = kindOf(object);
    if (glyphhistory::isMemberKind(kind)) {
        indexes.unite(object.historyStates(false));
        highestIndex = std::max(highestIndex, object.historyIndex());
    }
    if (glyphhistory::isOpaqueKind(kind))
        setSkip();
}

void GlyphImpl::ClearAboveHistoryStates::visit(const bxObject& object)
{
    const int kind = kindOf(object);
    if (glyphhistory::isMemberKind(kind) && object.isHistoryCapable())
        object.clearAboveHistory(m_index);
    if (glyphhistory::isOpaqueKind(kind))
        setSkip();
}

void GlyphImpl::SetGlyphHistoryIx::visit(const bxObject& object)
{
    const int kind = kindOf(object);
    if (glyphhistory::isOpaqueKind(kind))
        setSkip();
    // An object whose history starts later did not exist at the index.
    const int first = object.isHistoryCapable() && object.hasHistory() ? object.firstHistoryIndex() : 0;
    if (m_index < first)
        return;
    if (kind == kBuilderStrokeKind || kind == bxContour::kKind)
        return;

    if (kind == kShapeKind) {
        if (restoreShape(object, m_index))
            bxObject(object).changed();
    } else if (kind == kShapeDataKind) {
        if (restoreShapeData(object, m_index))
            bxObject(object).changed();
    } else if (kind == GlyphImpl::Kind) {
        auto* glyph = static_cast<GlyphImpl*>(object.impl());
        if (glyph->dependenciesUnbound)
            glyph->bindLayers();
        if (object.restoreHistoryState(m_index)) {
            bxObject(object).changed();
            glyph->updateSidebearings(false);
        }
    } else if (object.isHistoryCapable() && object.restoreHistoryState(m_index)) {
        bxObject(object).changed();
    }
}

bool GlyphImpl::SetGlyphHistoryIx::restoreShapeData(const bxObject& data, int i)
{
    if (data.isNull())
        return false;
    if (data.isHistoryCapable() && data.hasHistory() && i < data.firstHistoryIndex())
        return false;
    bool result = false;
    if (data.isHistoryCapable() && data.restoreHistoryState(i)) {
        if (const ShapeDataImpl* d = bxShapeData(data).dataImpl()) {
            for (const bxContour& contour : d->contours)
                bxObject(contour).changed();
        }
        bxObject(data).changed();
        result = true;
    }
    if (const ShapeDataImpl* d = bxShapeData(data).dataImpl()) {
        const QList<bxGuideLine> guides = d->guides;
        for (const bxGuideLine& guide : guides) {
            if (guide.isHistoryCapable())
                guide.restoreHistoryState(i);
        }
    }
    return result;
}

bool GlyphImpl::SetGlyphHistoryIx::restoreShape(const bxObject& object, int i)
{
    bxShape shape(object);
    if (shape.isNull())
        return false;
    bool result = restoreShapeData(shape.shapeData(), i);
    if (shape.isHistoryCapable() && shape.restoreHistoryState(i)) {
        shape.changed();
        result = true;
    }
    if (shape.isComposite()) {
        const QList<bxShape> members = shape.includedShapes();
        for (const bxShape& member : members)
            restoreShape(member, i);
        bxObject builder = shape.shapeBuilder();
        if (builder.isValid())
            builder.changed();
    }
    shape.bindDependencies();
    return result;
}

// --- the glyph's own history --------------------------------------------------

void GlyphImpl::checkInitHistoryState(int index)
{
    // Unlike the base, the glyph's accepted index stays: a glyph that gets
    // its first state here counts as changed until it is accepted.
    if (!hasHistory())
        createHistoryState(index);
    const QList<bxLayer> layers = m_layers;
    for (const bxLayer& layer : layers) {
        if (layer.isHistoryCapable())
            layer.checkInitHistoryState(index);
    }
}

void GlyphImpl::createHistoryState(int index)
{
    // The layers keep their own states: the glyph's snapshot names them by
    // identity, and reading it back finds the very same layer objects.
    QList<bxObject> layers;
    layers.reserve(m_layers.size());
    for (const bxLayer& layer : qAsConst(m_layers))
        layers.append(layer);
    createSnapshot(index, layers);
}

bool GlyphImpl::hasHistoryChanges() const
{
    if (HistObjectImpl::hasHistoryChanges())
        return true;
    for (const bxLayer& layer : m_layers) {
        if (layer.isHistoryCapable() && layer.hasHistoryChanges())
            return true;
    }
    return false;
}

bool GlyphImpl::hasChanges()
{
    ChangesDetector detector;
    walkGlyph(this, detector);
    return detector.result;
}

void GlyphImpl::collectGlyphHistoryStates()
{
    CollectGlyphHistoryStates collector;
    walkGlyph(this, collector);
    QSet<int> all = collector.indexes;
    for (int index : qAsConst(glyphHistoryIndexes))
        all.insert(index);
    glyphHistoryIndexes = all.values();
    std::sort(glyphHistoryIndexes.begin(), glyphHistoryIndexes.end());
    glyphHistoryIndex = quint32(std::max(0, collector.highestIndex));
}

QList<int> GlyphImpl::glyphHistoryStates(bool recollect)
{
    if (recollect)
        collectGlyphHistoryStates();
    return glyphHistoryIndexes;
}

bool GlyphImpl::canSetGlyphHistoryIx(quint32 a, quint32 b) const
{
    if (glyphHistoryIndexes.isEmpty())
        return false;
    const qint64 highest = glyphHistoryIndexes.last();
    return b != glyphHistoryIndex && (highest >= qint64(a) || highest >= qint64(b));
}

bool GlyphImpl::setGlyphHistoryIx(quint32 a, quint32 b)
{
    if (!canSetGlyphHistoryIx(a, b))
        return false;
    SetGlyphHistoryIx setter(int(std::min<quint32>(b, quint32(INT_MAX))));
    walkGlyph(this, setter);
    glyphHistoryIndex = b;
    return true;
}

void GlyphImpl::clearAboveGlyphHistory(quint32 index)
{
    if (glyphHistoryIndexes.isEmpty() || qint64(glyphHistoryIndexes.last()) < qint64(index))
        return;
    ClearAboveHistoryStates clearer(int(std::min<quint32>(index, quint32(INT_MAX))));
    walkGlyph(this, clearer);
    while (!glyphHistoryIndexes.isEmpty() && qint64(glyphHistoryIndexes.last()) > qint64(index))
        glyphHistoryIndexes.removeLast();
}

// --- handle -------------------------------------------------------------------

bool bxGlyph::hasChanges() const
{
    GlyphImpl* g = glyphImpl();
    return g && g->hasChanges();
}

QList<int> bxGlyph::glyphHistoryStates(bool recollect) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->glyphHistoryStates(recollect) : QList<int>();
}

void bxGlyph::collectGlyphHistoryStates() const
{
    if (GlyphImpl* g = glyphImpl())
        g->collectGlyphHistoryStates();
}

quint32 bxGlyph::glyphHistoryIx() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->glyphHistoryIndex : 0;
}

bool bxGlyph::canSetGlyphHistoryIx(int a, int b) const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->canSetGlyphHistoryIx(quint32(a), quint32(b));
}

bool bxGlyph::setGlyphHistoryIx(int a, int b) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->setGlyphHistoryIx(quint32(a), quint32(b));
}

bool bxGlyph::clearAboveGlyphHistory(int index) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return false;
    g->clearAboveGlyphHistory(quint32(index));
    return true;
}
