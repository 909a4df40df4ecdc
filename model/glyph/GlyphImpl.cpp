#include "model/glyph/GlyphImpl.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/font/Style.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "model/core/Model.h"
#include "model/core/ObjectsList.h"
#include "model/core/Visitor.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/layer/LayerKinds.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"

#include <cmath>

namespace {

ObjectImpl* createGlyph()
{
    return new GlyphImpl;
}

// Object readers create empty glyphs through the model's factory.
const bool kRegistered = (bxModel::registerKind(GlyphImpl::Kind, &createGlyph), true);

} // namespace

GlyphImpl::GlyphImpl(const QString& name, quint32 sxGlyphId)
    : m_imageCache(100)
    , m_sxGlyphId(sxGlyphId)
{
    (void)kRegistered;
    setName(name);
    lastModified = QDateTime::currentDateTime();
}

GlyphImpl::~GlyphImpl()
{
    // Layers that outlive the glyph must not point at it.
    const QSet<LayerImpl*> owned = m_ownedLayers;
    for (LayerImpl* layer : owned)
        layer->setGlyph(nullptr);
    // The processor holds this glyph weakly.
    if (auto* processor = dynamic_cast<OwnedPropertiesProcessorImpl*>(m_propertiesProcessor.processorImpl()))
        processor->setOwner(nullptr);
    setSxGlyph(nullptr);
}

void GlyphImpl::accept(Visitor& visitor)
{
    const QList<bxLayer> layers = m_layers;
    for (const bxLayer& layer : layers) {
        if (!visitor.walkChild(layer))
            break;
    }
}

bool GlyphImpl::update()
{
    m_imageCache.clear();
    m_boundingBox = QRectF();
    m_inkBox = QRectF();
    if (m_sxDataPending)
        return true;
    sx::Glyph* engine = m_sxGlyph;
    if (!engine && m_sxPackage && m_sxPackage->font)
        engine = m_sxPackage->font->glyphById(int32_t(m_sxGlyphId));
    if (!engine)
        return true;
    // The layers changed: the application data tells the engine so, and
    // every data derived from it goes (the engine outline data among them:
    // it no longer matches the layers and is written again when asked for).
    engine->modified(sx::dtOndrel);
    auto& ids = updatedGlyphIds();
    if (ids.size() < kUpdatedGlyphIdsLimit)
        ids.insert(m_sxGlyphId);
    return true;
}

void GlyphImpl::release()
{
    // The registry's count may be the last one: it goes when this function
    // ends, after everything below.
    bxObject registryEntry;
    auto& registry = glyphRegistry();
    const auto it = registry.find(m_sxGlyphId);
    if (it != registry.end() && it.value().isImpl(this))
        registryEntry = registry.take(m_sxGlyphId);

    HistObjectImpl::release();
    m_activeLayer.reset();
    releaseLayers();
    releasePropertiesProcessor();
    setSxGlyph(nullptr);
    m_sxGlyphId = 0;
    m_sxPackage = nullptr;
    m_ownSxPackage.reset();
}

void GlyphImpl::aboutToDelete()
{
    auto& registry = glyphRegistry();
    const auto it = registry.find(m_sxGlyphId);
    if (it != registry.end() && it.value().isImpl(this))
        registry.erase(it);
}

bxObject GlyphImpl::clone()
{
    QHash<ObjectImpl*, bxObject> map;
    return cloneWith(kCloneSerialising, map);
}

// --- engine glyph -----------------------------------------------------------

void GlyphImpl::setSxGlyph(sx::Glyph* sxGlyph)
{
    if (sxGlyph == m_sxGlyph)
        return;
    if (sxGlyph)
        sxGlyph->retain();
    sx::Glyph* old = m_sxGlyph;
    m_sxGlyph = sxGlyph;
    if (old)
        old->release();
}

void GlyphImpl::assignSxGlyph(sx::Glyph* sxGlyph)
{
    setSxGlyph(sxGlyph);
    m_sxGlyphId = sxGlyph ? quint32(sxGlyph->id) : 0;
}

void GlyphImpl::attachSxGlyph(sx::Glyph* sxGlyph, GlyphImpl* glyph, quint32 id, sx::FontFace* package)
{
    if (!sxGlyph || !glyph)
        return;
    glyph->setSxGlyph(sxGlyph);
    glyph->m_sxPackage = package;
    if (glyph->m_ownSxPackage && glyph->m_ownSxPackage.get() != package)
        glyph->m_ownSxPackage.reset();
    glyph->m_advanceWidth = sxGlyph->getWidth();
    glyph->m_advanceHeight = sxGlyph->getHeight();
    glyph->mark = sxGlyph->mark;
    glyph->m_sxDataPending = true;

    const auto& library = sxGlyph->notes;
    const auto take = [&library](const char* key, QString& field) {
        const auto it = library.find(key);
        if (it != library.end())
            field = QString::fromStdString(it->second);
    };
    take("note", glyph->note);
    take("lsb", glyph->metricsLeft);
    take("rsb", glyph->metricsRight);
    take("advance", glyph->metricsWidth);

    auto& registry = glyphRegistry();
    if (glyph->m_sxGlyphId != id) {
        const auto old = registry.find(glyph->m_sxGlyphId);
        if (old != registry.end() && old.value().isImpl(glyph))
            registry.erase(old);
    }
    glyph->m_sxGlyphId = id;
    registry.insert(id, bxObject(glyph));
}

void GlyphImpl::registerSxGlyph()
{
    if (!m_sxGlyph) {
        auto* created = new sx::Glyph;
        setSxGlyph(created);
        created->release();  // the glyph's own reference stays
    }
    if (m_sxGlyph->id == 0)
        m_sxGlyph->renewId();
    m_sxGlyphId = quint32(m_sxGlyph->id);
    glyphRegistry().insert(m_sxGlyphId, bxObject(this));
}

void GlyphImpl::createSxGlyph()
{
    if (!m_sxGlyph) {
        auto* created = new sx::Glyph;
        if (created->id == 0)
            created->renewId();
        // Attaching copies the engine glyph's metrics and mark into the
        // glyph; a new engine glyph starts from the glyph's own so that
        // nothing is lost.
        created->width = m_advanceWidth;
        created->height = m_advanceHeight;
        created->mark = mark;
        attachSxGlyph(created, this, quint32(created->id), nullptr);
        created->release();
    }
    m_sxGlyphId = quint32(m_sxGlyph->id);
}

void GlyphImpl::ensureSxPackage()
{
    if (m_sxPackage)
        return;
    const auto style = sx::Ref<sx::Style>::adopt(new sx::Style);
    const auto font = sx::Ref<sx::Font>::adopt(new sx::Font);
    m_ownSxPackage = std::make_unique<sx::FontFace>(style.get(), font.get());
    m_sxPackage = m_ownSxPackage.get();
}

bxPackage GlyphImpl::package()
{
    ensureSxPackage();
    return bxPackage::registered(m_sxPackage);
}

QString GlyphImpl::sxGlyphName() const
{
    return m_sxGlyph ? QString::fromStdString(m_sxGlyph->name) : QString();
}

void GlyphImpl::syncActiveFlags()
{
    if (sx::SarnixData* data = m_sxGlyph ? m_sxGlyph->sarnixData() : nullptr)
        flagActiveEngineLayer(data);
}

void GlyphImpl::flagActiveEngineLayer(sx::SarnixData* data) const
{
    // Layers may share a name, and a reader makes the last flagged engine
    // layer active: exactly one is flagged, the one at the active layer's
    // own place when it carries the name, else the first of that name.
    sx::Layer* chosen = nullptr;
    if (m_activeLayer.isValid()) {
        const std::string name = m_activeLayer.name().toStdString();
        const int at = indexOfLayer(m_activeLayer);
        int i = 0;
        for (sx::Layer& layer : data->layers) {
            if (layer.name == name && (!chosen || i == at))
                chosen = &layer;
            if (i++ >= at && chosen)
                break;
        }
    }
    for (sx::Layer& layer : data->layers)
        layer.active = &layer == chosen;
}

bool GlyphImpl::setLastModifiedFromSx(const std::tm& time)
{
    if (time.tm_year < 51 || time.tm_year > 249)
        return false;
    const QDateTime when(QDate(1900 + time.tm_year, time.tm_mon + 1, time.tm_mday),
                         QTime(time.tm_hour, time.tm_min, time.tm_sec), Qt::LocalTime);
    if (!when.isValid())
        return false;
    lastModified = when;
    return true;
}

bxGlyph glyphForSxGlyph(sx::Glyph* sxGlyph, sx::FontFace* package)
{
    if (!sxGlyph)
        return bxGlyph();
    if (sxGlyph->id == 0)
        sxGlyph->renewId();
    const quint32 id = quint32(sxGlyph->id);
    const auto& registry = glyphRegistry();
    const auto it = registry.constFind(id);
    if (it != registry.constEnd())
        return bxGlyph(it.value());
    auto* impl = new GlyphImpl(QString::fromStdString(sxGlyph->name), id);
    bxGlyph result(impl);
    // Out-of-range years (an unset stamp among them) keep the creation time.
    impl->setLastModifiedFromSx(sxGlyph->modifiedTime);
    GlyphImpl::attachSxGlyph(sxGlyph, impl, id, package);
    return result;
}

// --- metrics ----------------------------------------------------------------

void GlyphImpl::setAdvanceWidth(double width)
{
    if (m_activeLayer.isValid()) {
        // The mask and the image layer keep the advance of their layer.
        for (bxLayer layer : {m_activeLayer, m_activeLayer.getMaskLayer(false), m_activeLayer.getImgLayer(false)}) {
            if (layer.isValid())
                layer.setAdvanceWidth(width);
        }
    } else {
        m_advanceWidth = snapAdvance(width);
    }
    if (m_sxGlyph)
        m_sxGlyph->setWidth(width);
}
