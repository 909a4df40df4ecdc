// The package as a document: initialisation, visiting, undo snapshots and
// the guide-line host of the current master's font guides.

#include "model/package/Package.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "model/core/Visitor.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"

void PackageImpl::initialize()
{
    if (initialised)
        return;
    m_currentMaster = nullptr;
    if (m_sxPackage && m_sxPackage->style) {
        const auto& metrics = m_sxPackage->style->metrics;
        isKey = metrics.weight > 350 && metrics.weight < 450 && metrics.width > 4.5 && metrics.width < 5.5;
    }
    initialised = true;
}

void PackageImpl::accept(Visitor& visitor)
{
    for (const auto& master : m_masters) {
        const QList<bxGuideLine> guides = master->guidelines;
        for (const bxGuideLine& guide : guides) {
            if (!visitor.walkChild(guide))
                return;
        }
    }
    if (!m_sxPackage || !m_sxPackage->font)
        return;
    // Only glyphs already loaded are visited; the list is copied because a
    // visit may change the font.
    const std::vector<sx::Glyph*> glyphs = m_sxPackage->font->glyphs();
    for (sx::Glyph* sxGlyph : glyphs) {
        if (!sxGlyph || !bxGlyph::hasInstance(sxGlyph))
            continue;
        const bxGlyph glyph = glyphForSxGlyph(sxGlyph, m_sxPackage);
        if (glyph.isNull())
            continue;
        glyph.syncSxGlyph();
        if (!visitor.walkChild(glyph))
            return;
    }
    const bxLayer mask = currentMaster()->mask;
    if (mask.isValid())
        visitor.walkChild(mask);
}

void PackageImpl::createHistoryState(int index)
{
    // The snapshot refers to the glyphs instead of copying them: they keep
    // histories of their own.
    QList<bxObject> glyphs;
    if (m_sxPackage && m_sxPackage->font) {
        for (sx::Glyph* sxGlyph : m_sxPackage->font->glyphs()) {
            if (sxGlyph && bxGlyph::hasInstance(sxGlyph))
                glyphs.append(glyphForSxGlyph(sxGlyph, m_sxPackage));
        }
    }
    createSnapshot(index, glyphs);
}

void PackageImpl::clearGuidelines()
{
    QList<bxGuideLine>& guides = currentMaster()->guidelines;
    for (bxGuideLine& guide : guides) {
        guide.setHost(bxObject());
        notifierObject.impl()->independed(guide.impl());
    }
    guides.clear();
    notifierObject.changed();
    changed();
}

void PackageImpl::addGuideline(const bxGuideLine& guide)
{
    QList<bxGuideLine>& guides = currentMaster()->guidelines;
    if (guide.isNull() || guides.contains(guide))
        return;
    bxGuideLine g(guide);
    g.setHost(bxObject(this));
    guides.append(g);
    notifierObject.impl()->depended(g.impl());
    notifierObject.changed();
    changed();
}

void PackageImpl::removeGuideline(const bxGuideLine& guide)
{
    if (!currentMaster()->guidelines.removeOne(guide))
        return;
    notifierObject.impl()->independed(guide.impl());
    notifierObject.changed();
    changed();
}

bool PackageImpl::hasGuideline(const QString& name) const
{
    for (const auto& master : m_masters) {
        for (const bxGuideLine& guide : master->guidelines)
            if (guide.name() == name)
                return true;
    }
    return false;
}

// --- handle -------------------------------------------------------------------

bool bxPackage::hasInstaceFor(const sx::FontFace* sxPackage)
{
    return registered(sxPackage).isValid();
}

GuidelinesHostIntf* bxPackage::guidelinesHost() const
{
    return packageImpl();
}

QList<bxGuideLine> bxPackage::guidelines() const
{
    PackageImpl* p = packageImpl();
    return p ? p->currentMaster()->guidelines : QList<bxGuideLine>();
}

bool bxPackage::hasZones() const
{
    for (const bxGuideLine& guide : guidelines())
        if (guide.isZone())
            return true;
    return false;
}
