#include "model/package/GlyphCommands.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/GlyphNameTable.h"
#include "model/core/ItemsNotices.h"

namespace {

const QString kInstanceMaster = QStringLiteral("#instance");

SxGlyphRefs sharedRefs(const QList<sx::Glyph*>& glyphs)
{
    SxGlyphRefs refs;
    refs.reserve(glyphs.size());
    for (sx::Glyph* g : glyphs)
        refs.append(sx::Ref<sx::Glyph>::share(g));
    return refs;
}

uint32_t nameIdOf(const sx::Glyph& glyph)
{
    return glyph.nameAtom ? glyph.nameAtom : otl::GlyphNameTable::idOf(glyph.name);
}

bool namesGlyph(const sx::KerningObject& side, uint32_t id)
{
    return !side.isGroup() && side.id == id;
}

// Appends to each master's list (an entry for every master visited) the
// pairs with the glyph itself on a side; a pair naming it twice counts once.
void collectPairs(const bxPackage& package, uint32_t nameId, SavedKerningPairs& saved)
{
    package.kerning();  // a package with an engine font has a master from here on
    for (const QString& master : package.masters()) {
        if (master == kInstanceMaster)
            continue;
        QList<KerningPairRecord>& records = saved[master];
        const sx::Kerning* kerning = package.kerning(master);
        if (!kerning || nameId == 0)
            continue;
        for (const auto& [pair, value] : kerning->pairs())
            if (namesGlyph(pair.left, nameId) || namesGlyph(pair.right, nameId))
                records.append({pair, value});
    }
}

enum class Announce { EachPair, Once };

// Runs the action on each saved pair of every master still in the package,
// then drops the kerning's expanded pairs.
template <typename Action>
void forSavedPairs(const bxPackage& package, const SavedKerningPairs& saved, Action action)
{
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (!package.hasMaster(it.key()))
            continue;  // renamed or removed since the command was built
        sx::Kerning* kerning = package.kerning(it.key());
        if (!kerning)
            continue;
        for (const KerningPairRecord& r : it.value())
            action(*kerning, r);
        sx::Kerning::clearPairs(kerning->expandedPairs());
    }
}

void removeSavedPairs(const bxPackage& package, const SavedKerningPairs& saved, Announce announce)
{
    const int id = package.sxId();
    forSavedPairs(package, saved, [&](sx::Kerning& kerning, const KerningPairRecord& r) {
        kerning.remove(r.pair.left, r.pair.right);
        if (announce == Announce::EachPair)
            bxItemsNotices::kerningDeleted(id, r.pair);
    });
}

// Restored exactly as saved: an explicit zero that overrode a class pair
// comes back as that zero.
void restoreSavedPairs(const bxPackage& package, const SavedKerningPairs& saved, Announce announce)
{
    const int id = package.sxId();
    forSavedPairs(package, saved, [&](sx::Kerning& kerning, const KerningPairRecord& r) {
        kerning.assignValue(r.pair.left, r.pair.right, r.value);
        if (announce == Announce::EachPair)
            bxItemsNotices::kerningChanged(id, &r.pair, r.value);
    });
}

} // namespace

commAddGlyphImpl::commAddGlyphImpl(const bxGlyph& glyph, const bxPackage& package)
    : m_glyph(glyph), m_package(package)
{
}

void commAddGlyphImpl::execute()
{
    m_package.addGlyph(m_glyph);
}

void commAddGlyphImpl::undo()
{
    m_package.deleteGlyph(m_glyph);
}

commAddBxGlyphsImpl::commAddBxGlyphsImpl(const QList<bxGlyph>& glyphs, const bxPackage& package)
    : m_glyphs(glyphs), m_package(package)
{
}

void commAddBxGlyphsImpl::execute()
{
    for (const bxGlyph& glyph : m_glyphs)
        m_package.addGlyph(glyph);
}

void commAddBxGlyphsImpl::undo()
{
    for (const bxGlyph& glyph : m_glyphs)
        m_package.deleteGlyph(glyph);
}

commAddGlyphsImpl::commAddGlyphsImpl(const QList<sx::Glyph*>& glyphs, const bxPackage& package)
    : m_glyphs(sharedRefs(glyphs)), m_package(package)
{
}

void commAddGlyphsImpl::execute()
{
    // Straight into the engine font: application glyphs are not touched.
    sx::FontFace* face = m_package.sxPackage();
    if (!face || !face->font)
        return;
    for (const auto& g : m_glyphs) {
        if (!g)
            continue;
        g->retain();
        if (!face->font->addGlyph(g.get()))
            g->release();  // listed already: the font keeps its one reference
    }
}

void commAddGlyphsImpl::undo()
{
    for (const auto& g : m_glyphs)
        m_package.deleteGlyph(g.get());
}

commDeleteGlyphImpl::commDeleteGlyphImpl(const bxGlyph& glyph, const bxPackage& package)
    : m_glyph(glyph), m_package(package)
{
    const QString name = m_glyph.glyphName();
    collectPairs(m_package, otl::GlyphNameTable::idOf(name.toStdString()), m_saved);
}

void commDeleteGlyphImpl::execute()
{
    m_package.deleteGlyph(m_glyph);
    removeSavedPairs(m_package, m_saved, Announce::EachPair);
}

void commDeleteGlyphImpl::undo()
{
    m_package.addGlyph(m_glyph);
    restoreSavedPairs(m_package, m_saved, Announce::EachPair);
}

commDeleteGlyphsImpl::commDeleteGlyphsImpl(const QList<sx::Glyph*>& glyphs, const bxPackage& package)
    : m_glyphs(sharedRefs(glyphs)), m_package(package)
{
    for (const auto& g : m_glyphs)
        if (g)
            collectPairs(m_package, nameIdOf(*g), m_saved);
}

void commDeleteGlyphsImpl::execute()
{
    for (const auto& g : m_glyphs)
        m_package.deleteGlyph(g.get());
    removeSavedPairs(m_package, m_saved, Announce::Once);
    bxItemsNotices::kerningChanged(m_package.sxId(), nullptr, 0);
}

void commDeleteGlyphsImpl::undo()
{
    for (const auto& g : m_glyphs)
        m_package.addGlyph(g.get());
    restoreSavedPairs(m_package, m_saved, Announce::Once);
    bxItemsNotices::kerningChanged(m_package.sxId(), nullptr, 0);
}

commAddGlyph::commAddGlyph(sx::Glyph* sxGlyph, sx::FontFace* sxPackage)
    : bxCommand(new commAddGlyphImpl(bxGlyph(sxGlyph, sxPackage), bxPackage(sxPackage)))
{
}

commAddGlyph::commAddGlyph(const bxGlyph& glyph, const bxPackage& package)
    : bxCommand(new commAddGlyphImpl(glyph, package))
{
}

commAddGlyphs::commAddGlyphs(const QList<sx::Glyph*>& glyphs, sx::FontFace* sxPackage)
    : bxCommand(new commAddGlyphsImpl(glyphs, bxPackage(sxPackage)))
{
}

commAddGlyphs::commAddGlyphs(const QList<bxGlyph>& glyphs, const bxPackage& package)
    : bxCommand(new commAddBxGlyphsImpl(glyphs, package))
{
}

commDeleteGlyph::commDeleteGlyph(sx::Glyph* sxGlyph, sx::FontFace* sxPackage)
    : bxCommand(new commDeleteGlyphImpl(bxGlyph(sxGlyph, sxPackage), bxPackage(sxPackage)))
{
}

commDeleteGlyph::commDeleteGlyph(const bxGlyph& glyph, const bxPackage& package)
    : bxCommand(new commDeleteGlyphImpl(glyph, package))
{
}

commDeleteGlyphs::commDeleteGlyphs(const QList<sx::Glyph*>& glyphs, sx::FontFace* sxPackage)
    : bxCommand(new commDeleteGlyphsImpl(glyphs, bxPackage(sxPackage)))
{
}
