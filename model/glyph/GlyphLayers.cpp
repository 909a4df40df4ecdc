// The glyph's ordered layers, its active layer and the layer-list state.

#include "model/glyph/GlyphImpl.h"

#include "engine/model/glyph/Glyph.h"
#include "model/core/ObjectsList.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/glyph/Glyph.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerList.h"
#include "model/package/Package.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/workspace/StorageInfo.h"

namespace {

// Block tag "glyph".
constexpr int TagGlyph = 11;

bool endsInNumber(const QString& name, int& dot)
{
    dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot + 1 >= name.size())
        return false;
    for (int i = dot + 1; i < name.size(); ++i) {
        if (!name.at(i).isDigit())
            return false;
    }
    return true;
}

bool nameTaken(const QList<bxLayer>& layers, const QString& name, const bxLayer& except)
{
    for (const bxLayer& l : layers) {
        if (l.isValid() && l != except && l.name() == name)
            return true;
    }
    return false;
}

// The rule shared by uniqueLayerName and uniqueLayerNameExcept.
QString uniqueName(const QList<bxLayer>& layers, const QString& name, const bxLayer& except)
{
    if (!nameTaken(layers, name, except))
        return name;
    QString base = name;
    int dot = -1;
    if (endsInNumber(name, dot))
        base = name.left(dot);
    // At most one candidate per layer can be taken, so this ends.
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1.%2").arg(base).arg(n);
        if (!nameTaken(layers, candidate, except))
            return candidate;
    }
}

void clearDataNames(const QList<bxShape>& shapes, int depth)
{
    // A damaged include cycle stops at the depth bound.
    if (depth > 64)
        return;
    for (const bxShape& shape : shapes) {
        bxShapeData data = shape.shapeData();
        if (data.isNull())
            continue;
        data.setName(QString());
        if (ShapeDataImpl* d = shape.dataImpl())
            clearDataNames(d->includesList(), depth + 1);
    }
}

// Element data (also of group members) of the layer loses its name.
void clearElementDataNames(const bxLayer& layer)
{
    if (const LayerImpl* l = layer.layerImpl())
        clearDataNames(l->shapes(), 0);
}

} // namespace

int GlyphImpl::indexOfLayer(const bxLayer& layer) const
{
    for (int i = 0; i < m_layers.size(); ++i) {
        if (m_layers.at(i) == layer)
            return i;
    }
    return -1;
}

void GlyphImpl::detachLayer(const bxLayer& layer)
{
    independed(layer.impl());
    if (LayerImpl* d = layer.layerImpl()) {
        if (d->glyph() == this)
            d->setGlyph(nullptr);
    }
}

void GlyphImpl::makeActive(const bxLayer& layer)
{
    m_activeLayer = layer;
    // The engine's active layer first, so that the width below lands on the
    // engine layer that mirrors the new active layer.
    syncActiveFlags();
    if (layer.hasAdvanceWidth()) {
        m_advanceWidth = layer.advanceWidth();
        if (m_sxGlyph)
            m_sxGlyph->setWidth(m_advanceWidth);
    }
    resetInkBox();
}

bxLayer GlyphImpl::activeLayer()
{
    if (m_activeLayer.isValid())
        return m_activeLayer;
    bxLayer choice;
    for (const bxLayer& l : qAsConst(m_layers)) {
        if (l.isValid() && l.isVisible() && !l.isService() && !l.isLocked()) {
            choice = l;
            break;
        }
    }
    if (choice.isNull()) {
        for (const bxLayer& l : qAsConst(m_layers)) {
            if (l.isValid() && !l.isService() && !l.isLocked()) {
                choice = l;
                break;
            }
        }
    }
    if (choice.isNull() && !m_layers.isEmpty())
        choice = m_layers.last();
    if (choice.isValid())
        setActiveLayer(choice);
    return m_activeLayer.isValid() ? m_activeLayer : bxLayer();
}

bool GlyphImpl::setActiveLayer(const bxLayer& layer)
{
    if (layer.isNull() || indexOfLayer(layer) < 0)
        return false;
    if (layer != m_activeLayer)
        makeActive(layer);
    return true;
}

bxLayer GlyphImpl::updateActiveLayer(bool activate)
{
    if (m_activeLayer.isValid() && !m_activeLayer.isLocked())
        return m_activeLayer;
    bxLayer candidate;
    for (const bxLayer& l : qAsConst(m_layers)) {
        if (!l.isValid() || !l.isVisible() || l.isService())
            continue;
        if (candidate.isNull() || (candidate.isLocked() && !l.isLocked()))
            candidate = l;
    }
    if (candidate.isNull()) {
        for (const bxLayer& l : qAsConst(m_layers)) {
            if (l.isValid() && !l.isService()) {
                candidate = l;
                break;
            }
        }
    }
    if (candidate.isNull()) {
        for (const bxLayer& l : qAsConst(m_layers)) {
            if (l.isValid()) {
                candidate = l;
                break;
            }
        }
    }
    if (activate && candidate.isValid() && indexOfLayer(candidate) >= 0 && candidate != m_activeLayer)
        makeActive(candidate);
    return candidate;
}

bxLayer GlyphImpl::currentLayer()
{
    const bxLayer active = activeLayer();
    if (active.isValid())
        return active;
    if (m_layers.isEmpty()) {
        auto* impl = new LayerImpl(this);
        bxLayer layer(impl);
        const bxPackage owner = bxPackage::registered(m_sxPackage);
        impl->setName(owner.isValid() ? owner.getLayerName() : defaultLayerName());
        layer.setAdvanceWidth(m_advanceWidth);
        addLayer(layer, false, false, true);
        layer.checkInitHistoryState(0);
        return layer;
    }
    for (const bxLayer& l : qAsConst(m_layers)) {
        if (l.isValid() && l.isVisible() && !l.isService()) {
            setActiveLayer(l);
            return l;
        }
    }
    return m_layers.first().isValid() ? m_layers.first() : bxLayer();
}

void GlyphImpl::insertNamed(const bxLayer& layer, bool atFront)
{
    const bxLayer existing = findLayer(layer.name(), Qt::CaseSensitive);
    if (atFront)
        m_layers.prepend(layer);
    else
        m_layers.append(layer);
    if (existing.isValid()) {
        bxLayer older = existing;
        older.setName(uniqueLayerNameExcept(older, layer.name()));
        older.setVisible(false);
    }
}

void GlyphImpl::addLayer(const bxLayer& layer, bool atFront, bool replace, bool makeActiveLayer)
{
    if (layer.isNull() || indexOfLayer(layer) >= 0)
        return;
    const bxLayer existing = findLayer(layer.name(), Qt::CaseSensitive);
    if (existing.isValid() && replace) {
        const int at = indexOfLayer(existing);
        // The replaced layer leaves the glyph; an active handle on it would
        // send edits to a layer the glyph no longer has.
        if (m_activeLayer == existing)
            m_activeLayer.reset();
        m_layers.removeAt(at);
        detachLayer(existing);
        m_layers.insert(at, layer);
    } else {
        insertNamed(layer, atFront);
    }
    bindLayers();
    if (makeActiveLayer)
        setActiveLayer(layer);
}

void GlyphImpl::addLayers(const QList<bxLayer>& layers)
{
    for (const bxLayer& l : layers) {
        if (l.isValid() && indexOfLayer(l) < 0)
            m_layers.append(l);
    }
    bindLayers();
}

void GlyphImpl::moveLayer(const bxLayer& layer, int to)
{
    const int from = indexOfLayer(layer);
    if (from < 0 || to < 0 || to >= m_layers.size() || from == to)
        return;
    m_layers.move(from, to);
}

void GlyphImpl::removeLayer(const bxLayer& layer)
{
    if (layer.isNull())
        return;
    if (m_activeLayer == layer)
        m_activeLayer.reset();
    const int at = indexOfLayer(layer);
    if (at < 0)
        return;
    m_layers.removeAt(at);
    detachLayer(layer);
}

void GlyphImpl::setLayers(const QList<bxLayer>& layers)
{
    const bxLayer remembered = activeLayer();
    clearLayers();
    for (const bxLayer& l : layers) {
        if (l.isValid() && indexOfLayer(l) < 0)
            insertNamed(l, false);
    }
    bindLayers();
    if (remembered.isValid())
        setActiveLayer(remembered);
}

void GlyphImpl::clearLayers()
{
    const QList<bxLayer> layers = m_layers;
    m_layers.clear();
    for (const bxLayer& l : layers)
        detachLayer(l);
    // An active layer outside the list would take edits the glyph never
    // shows; the next activeLayer() chooses again.
    m_activeLayer.reset();
}

void GlyphImpl::unlinkLayers()
{
    for (const bxLayer& l : qAsConst(m_layers))
        independed(l.impl());
    m_layers.clear();
    m_activeLayer.reset();
}

void GlyphImpl::releaseLayers()
{
    QList<bxLayer> layers;
    layers.swap(m_layers);
    m_activeLayer.reset();
    for (bxLayer& l : layers) {
        independed(l.impl());
        l.release();
    }
}

void GlyphImpl::bindLayers()
{
    for (const bxLayer& l : qAsConst(m_layers)) {
        LayerImpl* d = l.layerImpl();
        if (!d)
            continue;
        d->setGlyph(this);
        depended(d);
    }
    dependenciesUnbound = false;
}

bxLayer GlyphImpl::findLayer(const QString& name, Qt::CaseSensitivity cs) const
{
    for (const bxLayer& l : m_layers) {
        if (l.isValid() && l.name().compare(name, cs) == 0)
            return l;
    }
    return bxLayer();
}

bxLayer GlyphImpl::bodyLayer() const
{
    return findLayer(QStringLiteral("Body"), Qt::CaseSensitive);
}

bxLayer GlyphImpl::getLayerByName(const QString& name, bool create)
{
    const bxLayer found = findLayer(name, Qt::CaseSensitive);
    if (found.isValid() || !create)
        return found;
    auto* impl = new LayerImpl(this);
    impl->setName(name);
    bxLayer layer(impl);
    insertNamed(layer, true);
    bindLayers();
    setActiveLayer(layer);
    return layer;
}

QString GlyphImpl::uniqueLayerName(const QList<bxLayer>& layers, const QString& name) const
{
    return uniqueName(layers, name.isEmpty() ? defaultLayerName() : name, bxLayer());
}

QString GlyphImpl::uniqueLayerNameExcept(const bxLayer& except, const QString& name) const
{
    return uniqueName(m_layers, name, except);
}

QString GlyphImpl::defaultLayerName() const
{
    // The package's current master names new layers. A glyph without an
    // engine package would only get a standalone one here, which no package
    // owns, so it is not made just to be asked.
    const bxPackage owner = bxPackage::registered(m_sxPackage);
    if (owner.isValid()) {
        const QString master = owner.master();
        if (!master.isEmpty())
            return master;
    }
    if (findLayer(QStringLiteral("Body"), Qt::CaseInsensitive).isValid())
        return QStringLiteral("Layer%1").arg(m_layers.size() + 1);
    return QStringLiteral("Body");
}

bxObjectsList<bxLayer> GlyphImpl::stateObject()
{
    bxObjectsList<bxLayer> state = LayerListImpl::create(m_layers);
    if (m_activeLayer.isValid())
        state.setProperty(QStringLiteral("active_layer"), static_cast<const bxObject&>(m_activeLayer));
    state.setPropertyFloat(QStringLiteral("adv_width"), m_advanceWidth);
    return state;
}

void GlyphImpl::setStateObject(const bxObjectsList<bxLayer>& state)
{
    if (state.isNull())
        return;
    unlinkLayers();
    for (const bxLayer& l : state.items()) {
        if (l.isValid() && indexOfLayer(l) < 0) {
            insertNamed(l, false);
            setActiveLayer(l);
            bindLayers();
        }
    }
    bxObject active;
    if (state.getProperty(QStringLiteral("active_layer"), active))
        setActiveLayer(bxLayer(active));
    if (!m_sxGlyph)
        createSxGlyph();
    m_sxGlyphId = quint32(m_sxGlyph->id);
    double width = 0;
    if (state.getPropertyFloat(QStringLiteral("adv_width"), width, 0))
        setAdvanceWidth(width);
}

bxGlyph GlyphImpl::serialisingCopy()
{
    QByteArray bytes;
    {
        StorageInfo storage;
        BlockWriterTQC writer(&bytes, &storage);
        writer.writeTaggedObject(TagGlyph, bxObject(this));
    }
    StorageInfo storage;
    BlockReaderTQC reader(bytes, &storage);
    bxGlyph copy;
    try {
        int tag = 0;
        if (reader.nextTag(tag))
            copy = bxGlyph(reader.readObject());
    } catch (const StorageInfo::BlockParserException&) {
        copy = bxGlyph();
    } catch (StorageInfo::BlockParserExceptionCode) {
        copy = bxGlyph();
    }
    GlyphImpl* impl = copy.glyphImpl();
    if (!impl)
        return bxGlyph();
    impl->loadPendingSxData();
    // The copy shares no element data by name with its source.
    for (const bxLayer& l : qAsConst(impl->m_layers))
        clearElementDataNames(l);
    return copy;
}

bxGlyph GlyphImpl::cloneWith(int flags, QHash<ObjectImpl*, bxObject>& map)
{
    if (flags == kCloneSerialising) {
        const bxGlyph copy = serialisingCopy();
        if (copy.isValid())
            return copy;
    }
    // A field copy: also the fallback of a serialising copy that could not
    // be read back.
    auto* copy = new GlyphImpl(name(), 0);
    bxGlyph result(copy);
    const unsigned bits = unsigned(flags);
    if (bits & cloneLayers) {
        for (const bxLayer& l : qAsConst(m_layers)) {
            const bxLayer layerCopy = l.cloneCustom(bits, map);
            if (layerCopy.isValid() && copy->indexOfLayer(layerCopy) < 0) {
                copy->insertNamed(layerCopy, false);
                copy->setActiveLayer(layerCopy);
                copy->bindLayers();
            }
        }
    }
    if (bits & cloneMetrics) {
        copy->metricsWidth = metricsWidth;
        copy->metricsLeft = metricsLeft;
        copy->metricsRight = metricsRight;
        copy->m_advanceWidth = m_advanceWidth;
        copy->m_advanceHeight = m_advanceHeight;
    }
    if (bits & cloneTags)
        copy->tags = tags;
    if (flags == kCloneSerialising) {
        for (const bxLayer& l : qAsConst(copy->m_layers))
            clearElementDataNames(l);
    }
    copy->horizontalReflection = horizontalReflection;
    copy->verticalReflection = verticalReflection;
    copy->note = note;
    return result;
}
