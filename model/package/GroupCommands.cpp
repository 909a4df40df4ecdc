#include "model/package/GroupCommands.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutFea.h"
#include "model/core/ItemsNotices.h"

namespace {

sx::Font* engineFont(const bxPackage& package)
{
    sx::FontFace* face = package.sxPackage();
    return face ? face->font : nullptr;
}

bool classTaken(sx::Font* font, const std::string& name)
{
    sx::FeaClasses* classes = font ? font->featureClasses() : nullptr;
    return classes && classes->findClass(name);
}

bool groupTaken(const bxPackage& package, const std::string& name)
{
    const sx::Kerning* kerning = package.kerning();
    return kerning && kerning->groups().groupByName(name);
}

// base, base1, base2, ... : the first name not taken.
template <typename Taken>
QString uniqueName(const QString& base, Taken taken)
{
    QString candidate = base;
    for (int counter = 1; taken(candidate.toStdString()); ++counter)
        candidate = QStringLiteral("%1%2").arg(base).arg(counter);
    return candidate;
}

sx::Glyph* engineGlyph(const bxGlyph& glyph) { return glyph.isNull() ? nullptr : glyph.sxGlyph(true); }

// Gives the engine font the record and re-links its glyphs to the record's
// groups.
void installAndLink(sx::Font* font, sx::Kerning& kerning)
{
    if (!font)
        return;
    if (&font->kerning != &kerning)
        font->setKerning(kerning);
    font->linkKerningGroups(kerning);
}

uint32_t nameIdOf(const sx::Glyph* g) { return g->nameAtom ? g->nameAtom : otl::GlyphNameTable::idOf(g->name); }

} // namespace

// ---- add a kerning group ----

commAddKerningGroupImpl::commAddKerningGroupImpl(const bxPackage& package, int mode, const QString& name,
                                                 const QList<bxGlyph>& glyphs)
    : m_package(package), m_mode(mode), m_requested(name), m_glyphs(glyphs)
{
}

commAddKerningGroupImpl::commAddKerningGroupImpl(const bxPackage& package, int mode, const QString& name,
                                                 const sx::GlyphIdList& members)
    : m_package(package), m_mode(mode), m_requested(name), m_members(members)
{
}

void commAddKerningGroupImpl::execute()
{
    sx::Kerning* kerning = m_package.kerning();
    sx::Font* font = engineFont(m_package);
    if (!kerning)
        return;
    m_finalName = uniqueName(m_requested, [&](const std::string& n) {
        return classTaken(font, n) || groupTaken(m_package, n);
    });
    const uint32_t id = otl::GlyphNameTable::idOf(m_finalName.toStdString());
    if (!m_glyphs.isEmpty())
        m_members.clear();
    m_linked.clear();
    for (const bxGlyph& glyph : m_glyphs) {
        sx::Glyph* g = engineGlyph(glyph);
        if (!g || (m_mode == 1 && g->kerningLeft) || (m_mode == 2 && g->kerningRight))
            continue;
        m_members.push_back(nameIdOf(g));
        if (m_mode == 1)
            g->kerningLeft = static_cast<int32_t>(id);
        else if (m_mode == 2)
            g->kerningRight = static_cast<int32_t>(id);
        if (m_mode == 1 || m_mode == 2)
            m_linked.append(nameIdOf(g));
    }
    m_created = kerning->addGroup(m_finalName.toStdString(), m_members, m_mode);
}

// Removes the group (its pairs become glyph pairs) and clears the links
// execute set, so a redo finds the glyphs free again.
void commAddKerningGroupImpl::undo()
{
    if (!m_created)
        return;
    const uint32_t id = m_created->nameId;
    if (sx::Kerning* kerning = m_package.kerning())
        kerning->deleteGroup(id, false);
    if (sx::Font* font = engineFont(m_package)) {
        for (quint32 member : m_linked) {
            sx::Glyph* g = font->glyphByNameId(member);
            if (!g)
                continue;
            if (m_mode == 1 && g->kerningLeft == static_cast<int32_t>(id))
                g->kerningLeft = 0;
            if (m_mode == 2 && g->kerningRight == static_cast<int32_t>(id))
                g->kerningRight = 0;
        }
    }
    m_linked.clear();
    m_created = nullptr;
}

// ---- add a feature class ----

commAddKerningGroupOpenTypeImpl::commAddKerningGroupOpenTypeImpl(const bxPackage& package,
                                                                 const QList<bxGlyph>& glyphs, const QString& name,
                                                                 bool tagForm)
    : m_package(package), m_glyphs(glyphs), m_requested(tagForm ? QString() : name), m_tagForm(tagForm)
{
}

void commAddKerningGroupOpenTypeImpl::execute()
{
    sx::Font* font = engineFont(m_package);
    if (!font || !font->layoutFea())
        return;
    QString base = QStringLiteral("class");
    if (!m_glyphs.isEmpty() && !m_glyphs.first().isNull())
        base = m_glyphs.first().name();
    if (!m_requested.isEmpty())
        base = m_requested;
    m_finalName = uniqueName(base, [&](const std::string& n) {
        return classTaken(font, n) || (!m_tagForm && groupTaken(m_package, n));
    });
    m_members.clear();
    sx::GlyphIdList list;
    for (const bxGlyph& glyph : m_glyphs) {
        if (sx::Glyph* g = engineGlyph(glyph)) {
            list.push_back(nameIdOf(g));
            if (!m_tagForm)
                m_members.push_back(nameIdOf(g));
        }
    }
    m_created = font->layoutFea()->classes().addClass(m_finalName.toStdString(), list);
}

void commAddKerningGroupOpenTypeImpl::undo()
{
    sx::Font* font = engineFont(m_package);
    if (m_created && font && font->layoutFea())
        font->layoutFea()->removeClass(m_created->nameId);
    m_created = nullptr;
}

// ---- delete groups and classes ----

commDeleteKerningGroupImpl::commDeleteKerningGroupImpl(const bxPackage& package, const QSet<unsigned int>& ids)
    : m_package(package), m_ids(ids)
{
    if (const sx::Kerning* kerning = m_package.kerning()) {
        m_savedKerning = *kerning;
        m_hadKerning = true;
    }
    for (unsigned int id : m_ids) {
        sx::GlyphGroup* group = m_package.findGroup(id);
        if (group && group->isFeaClass())
            m_savedClasses.append(*static_cast<sx::FeaClass*>(group));
    }
}

// Kerning groups go with their pairs kept as glyph pairs and their members'
// links cleared; feature classes are removed.
void commDeleteKerningGroupImpl::execute()
{
    sx::Kerning* kerning = m_package.kerning();
    sx::Font* font = engineFont(m_package);
    for (unsigned int id : m_ids) {
        if (kerning && kerning->groups().groupById(id)) {
            kerning->deleteGroup(id, false);
            if (font) {
                for (sx::Glyph* g : font->glyphs()) {
                    if (g && g->kerningLeft == static_cast<int32_t>(id))
                        g->kerningLeft = 0;
                    if (g && g->kerningRight == static_cast<int32_t>(id))
                        g->kerningRight = 0;
                }
            }
        }
        sx::FeaClasses* classes = font ? font->featureClasses() : nullptr;
        if (classes && classes->find(id) && font->layoutFea())
            font->layoutFea()->removeClass(id);
    }
    if (kerning)
        sx::Kerning::clearPairs(kerning->expandedPairs());
    bxItemsNotices::kerningChanged(m_package.sxId(), nullptr, 0);
}

// The saved record comes back, is installed into the engine font (which
// re-links the glyphs to its groups) and announced whole.
void commDeleteKerningGroupImpl::undo()
{
    sx::Kerning* kerning = m_package.kerning();
    sx::Font* font = engineFont(m_package);
    if (kerning && m_hadKerning) {
        *kerning = m_savedKerning;
        installAndLink(font, *kerning);
    }
    if (font && font->layoutFea()) {
        for (const sx::FeaClass& saved : m_savedClasses)
            font->layoutFea()->classes().insertClass(&saved);
    }
    bxItemsNotices::kerningChanged(m_package.sxId(), nullptr, 0);
}

// ---- rename ----

commRenameKerningGroupImpl::commRenameKerningGroupImpl(const bxPackage& package, quint32 oldId, quint32 newId)
    : m_package(package), m_oldId(oldId), m_newId(newId)
{
}

void commRenameKerningGroupImpl::rename(quint32 from, quint32 to)
{
    sx::GlyphGroup* group = m_package.findGroup(from);
    if (!group)
        return;
    sx::Font* font = engineFont(m_package);
    if (group->isKerningGroup()) {
        sx::Kerning* kerning = m_package.kerning();
        if (!kerning)
            return;
        m_succeeded = kerning->renameGroup(from, to);
        if (m_succeeded && font)
            font->replaceGroupLinks(static_cast<int32_t>(from), static_cast<int32_t>(to));
    } else if (font && font->layoutFea()) {
        m_succeeded = font->layoutFea()->renameClass(from, to);
    }
}

void commRenameKerningGroupImpl::execute() { rename(m_oldId, m_newId); }
void commRenameKerningGroupImpl::undo() { rename(m_newId, m_oldId); }

// ---- refill ----

commSetGlyphIdsKerningGroupImpl::commSetGlyphIdsKerningGroupImpl(const bxPackage& package, quint32 groupId,
                                                                 const sx::GlyphIdList& members, int kind)
    : m_package(package), m_groupId(groupId), m_newMembers(members), m_kind(kind)
{
    if (sx::GlyphGroup* g = group())
        m_oldMembers = g->glyphList();
}

sx::GlyphGroup* commSetGlyphIdsKerningGroupImpl::group() const
{
    if (m_kind == 0) {
        sx::Font* font = engineFont(m_package);
        sx::FeaClasses* classes = font ? font->featureClasses() : nullptr;
        return classes ? classes->find(m_groupId) : nullptr;
    }
    sx::Kerning* kerning = m_package.kerning();
    return kerning ? kerning->groups().groupById(m_groupId) : nullptr;
}

// The engine font is given the current master's record again, which
// re-links the glyphs to the groups as they now are.
void commSetGlyphIdsKerningGroupImpl::apply(const sx::GlyphIdList& members)
{
    sx::GlyphGroup* g = group();
    if (!g)
        return;
    g->setGlyphs(members);
    if (sx::Kerning* kerning = m_package.kerning())
        installAndLink(engineFont(m_package), *kerning);
}

// ---- handles ----

namespace {

template <typename Impl>
bool addResult(const CommandImpl* impl, sx::GlyphGroup*& group, sx::GlyphIdList& members, QString& name)
{
    const auto* add = static_cast<const Impl*>(impl);
    if (!add || !add->created())
        return false;
    group = add->created();
    members = add->members();
    name = add->finalName();
    return true;
}

} // namespace

commAddKerningGroup::commAddKerningGroup(const bxPackage& package, int mode, const QString& name,
                                         const QList<bxGlyph>& glyphs)
    : bxCommand(new commAddKerningGroupImpl(package, mode, name, glyphs))
{
}

commAddKerningGroup::commAddKerningGroup(const bxPackage& package, int mode, const QString& name,
                                         const sx::GlyphIdList& members)
    : bxCommand(new commAddKerningGroupImpl(package, mode, name, members))
{
}

bool commAddKerningGroup::result(sx::GlyphGroup*& group, sx::GlyphIdList& members, QString& name) const
{
    return addResult<commAddKerningGroupImpl>(impl(), group, members, name);
}

commAddKerningGroupOpenType::commAddKerningGroupOpenType(const bxPackage& package, const QList<bxGlyph>& glyphs,
                                                         const QString& name)
    : bxCommand(new commAddKerningGroupOpenTypeImpl(package, glyphs, name))
{
}

commAddKerningGroupOpenType::commAddKerningGroupOpenType(commAddKerningGroupOpenTypeImpl* impl) : bxCommand(impl) {}

bool commAddKerningGroupOpenType::result(sx::GlyphGroup*& group, sx::GlyphIdList& members, QString& name) const
{
    return addResult<commAddKerningGroupOpenTypeImpl>(impl(), group, members, name);
}

commAddKerningGroupTag::commAddKerningGroupTag(const bxPackage& package, const QList<bxGlyph>& glyphs)
    : commAddKerningGroupOpenType(new commAddKerningGroupOpenTypeImpl(package, glyphs, QString(), true))
{
}

commDeleteKerningGroup::commDeleteKerningGroup(const bxPackage& package, const QSet<unsigned int>& ids)
    : bxCommand(new commDeleteKerningGroupImpl(package, ids))
{
}

commRenameKerningGroup::commRenameKerningGroup(const bxPackage& package, quint32 oldId, quint32 newId)
    : bxCommand(new commRenameKerningGroupImpl(package, oldId, newId))
{
}

bool commRenameKerningGroup::succeeded() const
{
    return !isNull() && static_cast<const commRenameKerningGroupImpl*>(impl())->succeeded();
}

commSetGlyphIdsKerningGroup::commSetGlyphIdsKerningGroup(const bxPackage& package, quint32 groupId,
                                                         const sx::GlyphIdList& members, int kind)
    : bxCommand(new commSetGlyphIdsKerningGroupImpl(package, groupId, members, kind))
{
}
