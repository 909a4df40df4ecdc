// The glyph handle's links between engine glyphs and application glyphs:
// the registry questions, relinking, engine outline data on demand, the
// "uses" test of previews and the engine's glyph box callback.

#include "model/glyph/Glyph.h"

#include "engine/model/base/Rect.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "model/geometry/EngineMatrix.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/shape/Shape.h"

namespace {

// The registered application glyph of an engine glyph that is live; null
// otherwise. Never creates one.
bxGlyph registeredGlyph(const sx::Glyph* sxGlyph)
{
    if (!bxGlyph::hasInstance(sxGlyph))
        return bxGlyph();
    return bxGlyph(glyphRegistry().value(quint32(sxGlyph->id)));
}

sx::Rect toSxRect(const QRectF& box)
{
    if (box.isNull())
        return sx::Rect();
    return sx::Rect(box.left(), box.top(), box.right(), box.bottom());
}

} // namespace

bxGlyph::bxGlyph(sx::Glyph* sxGlyph, sx::FontFace* package)
    : bxObject(glyphForSxGlyph(sxGlyph, package))
{
}

bxGlyph bxGlyph::createInstance()
{
    return bxGlyph(new GlyphImpl(QString(), 0));
}

QSet<quint32>& bxGlyph::updatedSxGlyphIds()
{
    return updatedGlyphIds();
}

bool bxGlyph::hasInstance(const sx::Glyph* sxGlyph)
{
    return sxGlyph && isRegisteredId(quint32(sxGlyph->id));
}

bool bxGlyph::isRegisteredId(quint32 id)
{
    return id != 0 && glyphRegistry().contains(id);
}

bool bxGlyph::linkInstances(const bxGlyph& glyph, sx::Glyph* sxGlyph)
{
    GlyphImpl* g = glyph.glyphImpl();
    if (!sxGlyph || !g || g->isReleased() || sxGlyph->id == 0)
        return false;
    const quint32 id = quint32(sxGlyph->id);
    // The entry of another glyph goes; its count is given up with it.
    glyphRegistry().insert(id, bxObject(g));
    // One engine reference is held for as long as the glyph points at the
    // engine glyph, so its font cannot delete it under the glyph.
    g->assignSxGlyph(sxGlyph);
    return true;
}

sx::SarnixData* bxGlyph::ensureSxData(sx::Glyph* sxGlyph)
{
    if (!sxGlyph)
        return nullptr;
    if (sx::SarnixData* data = sxGlyph->sarnixData())
        return data;
    const bxGlyph glyph = registeredGlyph(sxGlyph);
    GlyphImpl* g = glyph.glyphImpl();
    if (!g || g->sxDataPending())
        return nullptr;
    g->storeToSxGlyph(false);
    auto* data = new sx::SarnixData;
    g->fillSxData(data, true, true, true);
    sxGlyph->setData(data);
    return data;
}

void bxGlyph::collectUsedShapeData(QSet<const void*>& out) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    g->loadPendingSxData();
    for (const bxLayer& layer : g->layers()) {
        if (!layer.isValid() || !layer.isVisibleA() || layer.isService() || layer.isWireframe())
            continue;
        for (const bxShape& shape : layer.shapes()) {
            if (const void* data = shape.dataImpl())
                out.insert(data);
        }
    }
}

bool bxGlyph::usesSxGlyph(sx::Glyph* a, sx::Glyph* b, const QSet<const void*>* shared)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    for (const sx::Component& component : a->components) {
        if (component.baseGlyph == b->name)
            return true;
    }
    const bxGlyph glyphA = registeredGlyph(a);
    const bxGlyph glyphB = registeredGlyph(b);
    if (!glyphA.isValid() || !glyphB.isValid())
        return false;
    QSet<const void*> collected;
    if (!shared) {
        glyphB.collectUsedShapeData(collected);
        shared = &collected;
    }
    if (shared->isEmpty())
        return false;
    QSet<const void*> ofA;
    glyphA.collectUsedShapeData(ofA);
    return ofA.intersects(*shared);
}

void bxGlyph::syncNameFromSxGlyph(sx::Glyph* sxGlyph)
{
    const bxGlyph glyph = registeredGlyph(sxGlyph);
    if (glyph.isValid() && !sxGlyph->name.empty())
        bxGlyph(glyph).setName(QString::fromStdString(sxGlyph->name));
}

sx::Rect bxGlyph::sxBoundingBox(const sx::Font& font, const sx::Glyph& glyph, const sx::Matrix& matrix,
                                const std::string& layerName)
{
    const bxGlyph app = registeredGlyph(&glyph);
    if (GlyphImpl* g = app.glyphImpl()) {
        g->syncSxData();
        const bxLayer layer = layerName.empty() ? g->activeLayer()
                                                : g->findLayer(QString::fromStdString(layerName), Qt::CaseSensitive);
        if (!layer.isValid())
            return sx::Rect();
        return toSxRect(layer.inkBox(fromEngineMatrix(matrix)));
    }
    const sx::SarnixData* data = glyph.sarnixData();
    if (!data)
        return sx::Rect();
    const sx::Layer* layer = layerName.empty() ? data->activeLayer()
                                               : const_cast<sx::SarnixData*>(data)->layerByName(layerName, true);
    if (!layer)
        return sx::Rect();
    return layer->boundingBox(sx::GlyphsR(&font), matrix, false);
}

// ---- this glyph's engine links ---------------------------------------------

sx::Glyph* bxGlyph::sxGlyph(bool withData) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->sxGlyph(withData) : nullptr;
}

void bxGlyph::setSxGlyph(sx::Glyph* sxGlyph) const
{
    if (GlyphImpl* g = glyphImpl())
        g->assignSxGlyph(sxGlyph);
}

quint32 bxGlyph::sxGlyphId() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->sxGlyphId() : 0;
}

sx::FontFace* bxGlyph::sxPackage() const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return nullptr;
    g->ensureSxPackage();
    return g->sxPackage();
}

void bxGlyph::setSxPackage(sx::FontFace* package)
{
    if (GlyphImpl* g = glyphImpl())
        g->setSxPackage(package);
}

int bxGlyph::sxPackageId() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->sxPackage() ? g->sxPackage()->serial : 0;
}

bxPackage bxGlyph::package() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->package() : bxPackage();
}

bool bxGlyph::isSxDataPending() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->sxDataPending();
}

void bxGlyph::loadPendingSxData() const
{
    if (GlyphImpl* g = glyphImpl())
        g->loadPendingSxData();
}

bool bxGlyph::isStorePending() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->storePending;
}

void bxGlyph::storeToSxGlyph(bool createData) const
{
    if (GlyphImpl* g = glyphImpl())
        g->storeToSxGlyph(createData);
}

void bxGlyph::syncSxGlyph() const
{
    if (GlyphImpl* g = glyphImpl())
        g->syncSxData();
}

void bxGlyph::fillSxData(sx::SarnixData* data, bool doGuides, bool doHints) const
{
    if (const GlyphImpl* g = glyphImpl())
        g->fillSxData(data, doGuides, doHints, true);
}

sx::SarnixData* bxGlyph::getFastSarnixData() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->getFastSarnixData() : nullptr;
}

void bxGlyph::assignSarnixData(const sx::SarnixData* data, bool doGuides, bool doHints, bool doAnchors) const
{
    if (GlyphImpl* g = glyphImpl())
        g->assignSarnixData(data, doGuides, doHints, doAnchors, true);
}
