// Layer kinds decided by the name, the companion mask and image layers, and
// the simple attributes of the handle.

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"
#include "model/package/Package.h"
#include "model/workspace/Preferences.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

int ordinaryLayerCount(const GlyphImpl* g, bxLayer* last = nullptr)
{
    int count = 0;
    for (const bxLayer& l : g->layers()) {
        if (l.isValid() && !l.isService()) {
            ++count;
            if (last)
                *last = l;
        }
    }
    return count;
}

// The package keeps no default master name yet; "Body" stands for it.
QString defaultMasterName()
{
    return QStringLiteral("Body");
}

bxLayer findOrCreateLayer(GlyphImpl* g, const QString& name)
{
    bxLayer found = g->findLayer(name, Qt::CaseInsensitive);
    if (found.isValid())
        return found;
    bxLayer created = bxLayer::createFor(bxGlyph(g));
    created.setName(name);
    g->addLayer(created, false, false, false);
    return created;
}

} // namespace

bool bxLayer::isImgLayer() const
{
    return isValid() && name().startsWith(QLatin1String("img"), Qt::CaseInsensitive);
}

bool bxLayer::isBodyLayer() const
{
    const QString n = name();
    return isValid() && !n.contains(QLatin1Char('#')) && n.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0;
}

bool bxLayer::isInstanceLayer() const
{
    return isValid() && name().compare(QLatin1String("#instance"), Qt::CaseInsensitive) == 0;
}

bool bxLayer::isInstanceShown() const
{
    return !isInstanceLayer() || bxPreferences::editorInstanceLayer();
}

bool bxLayer::isMasterLayer() const
{
    if (!isValid() || isInstanceLayer())
        return false;
    static const QRegularExpression suffix(QStringLiteral("\\@|\\#"));
    QString n = name();
    const int cut = n.indexOf(suffix);
    if (cut >= 0)
        n.truncate(cut);
    if (n.isEmpty())
        return false;
    // A master of the package: every package master interpolates until the
    // package learns which cannot.
    if (GlyphImpl* g = liveGlyphImpl()) {
        if (g->package().hasMaster(n))
            return true;
    }
    const int colon = n.indexOf(QLatin1Char(':'));
    if (colon == 0)
        return true;
    const QString style = colon > 0 ? n.left(colon) : n;
    if (style.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
        return true;
    int weight = 0;
    int width = 0;
    return parseStyleName(style, weight, width);
}

bool bxLayer::getMasterPosition(QMap<QString, double>& location) const
{
    location.clear();
    if (!isMasterLayer())
        return false;
    GlyphImpl* g = liveGlyphImpl();
    masterPositionFromName(name(), g ? g->package() : bxPackage(), location);
    return true;
}

bxLayer bxLayer::getMaskLayer(bool create) const
{
    GlyphImpl* g = liveGlyphImpl();
    if (!g)
        return bxLayer();
    if (isMaskLayer()) {
        const QString master = companionLayerName(name());
        if (!master.isEmpty())
            return g->findLayer(master, Qt::CaseInsensitive);
        bxLayer only;
        const int ordinary = ordinaryLayerCount(g, &only);
        if (ordinary == 1)
            return only;
        if (ordinary > 1)
            return g->findLayer(defaultMasterName(), Qt::CaseInsensitive);
        return bxLayer();
    }
    int masks = 0;
    bxLayer lastMask;
    for (const bxLayer& l : g->layers()) {
        if (l.isValid() && l.isService() && l.name().startsWith(QLatin1String("mask"), Qt::CaseInsensitive)) {
            ++masks;
            lastMask = l;
        }
    }
    const int ordinary = ordinaryLayerCount(g);
    if (masks == 1 && ordinary == 1)
        return lastMask;

    const bxPackage package = g->package();
    const QStringList masters = package.masters();
    const QString onlyMaster = masters.size() == 1 ? masters.first() : QStringLiteral("body");
    const bool plain = ordinary <= 1 || name().compare(onlyMaster, Qt::CaseInsensitive) == 0;
    const QString maskName = plain ? QStringLiteral("mask") : QStringLiteral("mask.") + name();
    if (!create)
        return g->findLayer(maskName, Qt::CaseInsensitive);

    bxLayer mask = findOrCreateLayer(g, maskName);
    if (mask.isNull())
        return mask;
    if (ordinary == 1)
        layerImpl()->isVisible = false;
    const int maskAt = g->layerIndex(mask);
    const int at = g->layerIndex(*this);
    if (maskAt != at - 1)
        g->moveLayer(mask, maskAt < at ? at - 1 : at);
    mask.setAdvanceWidth(advanceWidth());
    LayerImpl* m = mask.layerImpl();
    m->isService = true;
    m->isWireframe = true;
    m->wireframeColor = bxPreferences::colorMaskLocal();
    m->wireframeColorIx = -1;
    return mask;
}

bxLayer bxLayer::getImgLayer(bool create) const
{
    GlyphImpl* g = liveGlyphImpl();
    if (!g)
        return bxLayer();
    if (isImgLayer()) {
        const bool bare = name().compare(QLatin1String("img"), Qt::CaseInsensitive) == 0;
        return g->findLayer(bare ? QStringLiteral("Body") : companionLayerName(name()), Qt::CaseInsensitive);
    }
    const QString imgName = name().compare(QLatin1String("body"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("img")
        : QStringLiteral("img.") + name();
    return create ? findOrCreateLayer(g, imgName) : g->findLayer(imgName, Qt::CaseInsensitive);
}

void bxLayer::setWireframeColor(const QColor& color)
{
    if (LayerImpl* d = layerImpl()) {
        d->wireframeColor = color;
        d->wireframeColorIx = -1;
    }
}

void bxLayer::setWireframeColorIx(int index)
{
    if (LayerImpl* d = layerImpl()) {
        d->wireframeColorIx = index;
        d->wireframeColor = wireframeColorForIndex(index);
    }
}

void bxLayer::setWireframeColorFromIndex(int index)
{
    if (LayerImpl* d = layerImpl()) {
        d->wireframeColor = wireframeColorForIndex(index);
        d->wireframeColorIx = -1;
    }
}

void bxLayer::setOpacity(double value)
{
    if (LayerImpl* d = layerImpl())
        d->opacity = value;
}

void bxLayer::setTransform(const QTransform& value)
{
    if (LayerImpl* d = layerImpl())
        d->transform = value;
}

double bxLayer::mark() const
{
    LayerImpl* d = layerImpl();
    if (!d)
        return 0;
    if (d->hasMark)
        return d->mark;
    GlyphImpl* g = d->liveGlyph();
    return g ? g->mark : 0;
}

void bxLayer::setMark(double value)
{
    if (LayerImpl* d = layerImpl()) {
        d->mark = qint32(value);
        d->hasMark = true;
        d->changed();
    }
}

QString bxLayer::note() const
{
    LayerImpl* d = layerImpl();
    return d ? d->note : QString();
}

void bxLayer::setNote(const QString& value)
{
    if (LayerImpl* d = layerImpl())
        d->note = value;
}

bool bxLayer::hasNote() const
{
    return !note().isEmpty();
}

int bxLayer::shapesCount(ShapeType mask) const
{
    return getShapes(mask).size();
}

QList<bxShape> bxLayer::getShapes(ShapeType mask) const
{
    QList<bxShape> result;
    LayerImpl* d = layerImpl();
    if (!d)
        return result;
    for (const bxShape& s : d->shapes()) {
        if (s.isValid() && (unsigned(s.shapeType()) & unsigned(mask)) != 0)
            result.append(s);
    }
    return result;
}

void bxLayer::sortShapes()
{
    if (LayerImpl* d = layerImpl())
        d->sortShapes(&compareShapesByPosition);
}

bool bxLayer::isCompatible(const bxLayer& other, bool strong) const
{
    const QList<bxShape> mine = getShapes(ShapeContours);
    const QList<bxShape> theirs = other.getShapes(ShapeContours);
    if (mine.size() != theirs.size())
        return false;
    for (int i = 0; i < mine.size(); ++i) {
        if (!mine[i].isCompatible(theirs[i], strong))
            return false;
    }
    return true;
}

bool bxLayer::compare(const bxLayer& other, double error) const
{
    LayerImpl* a = layerImpl();
    LayerImpl* b = other.layerImpl();
    if (!a || !b)
        return false;
    if (a->isVisible != b->isVisible || a->isWireframe != b->isWireframe || a->isService != b->isService
        || a->opacity != b->opacity || name() != other.name() || a->isLocked != b->isLocked
        || a->shapes().size() != b->shapes().size())
        return false;
    for (int i = 0; i < a->shapes().size(); ++i) {
        if (!a->shapes()[i].isEqualTo(b->shapes()[i], error))
            return false;
    }
    return true;
}

LayerViewState bxLayer::viewState() const
{
    LayerViewState state;
    if (LayerImpl* d = layerImpl()) {
        state.visible = d->isVisible;
        state.service = d->isService;
        state.wireframe = d->isWireframe;
        state.locked = d->isLocked;
        state.active = isActive();
        state.wireframeColor = d->wireframeColor;
    }
    return state;
}

void bxLayer::setViewState(const LayerViewState& state, bool activate, bool applyVisibility)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return;
    if (applyVisibility)
        d->isVisible = state.visible;
    d->isService = state.service;
    d->isWireframe = state.wireframe;
    d->isLocked = state.locked;
    if (activate && state.active) {
        if (GlyphImpl* g = d->liveGlyph())
            g->setActiveLayer(*this);
    }
    d->wireframeColor = state.wireframeColor;
}

void bxLayer::assignStyle(const bxLayer& other)
{
    LayerImpl* d = layerImpl();
    LayerImpl* o = other.layerImpl();
    if (!d || !o)
        return;
    d->isVisible = o->isVisible;
    d->isService = o->isService;
    d->isWireframe = o->isWireframe;
    d->opacity = o->opacity;
    d->isLocked = o->isLocked;
    d->wireframeColor = o->wireframeColor;
}

void bxLayer::collectMatchedLayers(unsigned flags, const bxGlyph& glyph, QList<bxLayer>& out)
{
    out.clear();
    GlyphImpl* g = glyph.glyphImpl();
    if (!g || g->isReleased())
        return;
    if ((flags & bxPreferences::variationsMatch()) == 0) {
        const bxLayer active = g->activeLayer();
        if (active.isValid())
            out << active;
        return;
    }
    for (const bxLayer& l : g->layers()) {
        if (l.isValid() && ((l.isMaskLayer() && l.isActive()) || !l.isService()))
            out << l;
    }
}
