#pragma once

// Undoable creation, deletion and renaming of glyph groups: kerning groups
// of the current master and feature classes of the font's layout model.
// A requested name that is taken gets a counter appended, never refused.

#include "model/package/Command.h"
#include "model/package/Package.h"

#include "engine/model/kerning/FeaClasses.h"
#include "engine/model/kerning/Kerning.h"
#include "model/glyph/Glyph.h"

#include <QList>
#include <QSet>
#include <QString>

class commAddKerningGroupImpl : public CommandImpl {
public:
    // mode 1 links the glyphs' left group, 2 their right group; a glyph
    // already linked on that side is left out.
    commAddKerningGroupImpl(const bxPackage& package, int mode, const QString& name, const QList<bxGlyph>& glyphs);
    commAddKerningGroupImpl(const bxPackage& package, int mode, const QString& name, const sx::GlyphIdList& members);
    void execute() override;
    void undo() override;

    sx::GlyphGroup* created() const { return m_created; }
    const sx::GlyphIdList& members() const { return m_members; }
    const QString& finalName() const { return m_finalName; }

private:
    bxPackage m_package;
    int m_mode = 0;
    QString m_requested;
    QString m_finalName;
    sx::GlyphGroup* m_created = nullptr;
    QList<bxGlyph> m_glyphs;
    sx::GlyphIdList m_members;
    QList<quint32> m_linked;  // glyph name ids whose link this run set
};

// A feature class of the layout model. The tag form has no requested name
// and counts only feature class names as taken.
class commAddKerningGroupOpenTypeImpl : public CommandImpl {
public:
    commAddKerningGroupOpenTypeImpl(const bxPackage& package, const QList<bxGlyph>& glyphs, const QString& name,
                                    bool tagForm = false);
    void execute() override;
    void undo() override;

    sx::FeaClass* created() const { return m_created; }
    const sx::GlyphIdList& members() const { return m_members; }
    const QString& finalName() const { return m_finalName; }

private:
    bxPackage m_package;
    QList<bxGlyph> m_glyphs;
    QString m_requested;
    bool m_tagForm = false;
    QString m_finalName;
    sx::FeaClass* m_created = nullptr;
    sx::GlyphIdList m_members;
};

class commDeleteKerningGroupImpl : public CommandImpl {
public:
    commDeleteKerningGroupImpl(const bxPackage& package, const QSet<unsigned int>& ids);
    void execute() override;
    void undo() override;

private:
    bxPackage m_package;
    QSet<unsigned int> m_ids;
    QList<sx::FeaClass> m_savedClasses;
    sx::Kerning m_savedKerning;
    bool m_hadKerning = false;
};

class commRenameKerningGroupImpl : public CommandImpl {
public:
    commRenameKerningGroupImpl(const bxPackage& package, quint32 oldId, quint32 newId);
    void execute() override;
    void undo() override;

    bool succeeded() const { return m_succeeded; }

private:
    void rename(quint32 from, quint32 to);

    bxPackage m_package;
    quint32 m_oldId = 0;
    quint32 m_newId = 0;
    bool m_succeeded = false;
};

// Replaces the members of a feature class (kind 0) or of a kerning group of
// the current master (any other kind).
class commSetGlyphIdsKerningGroupImpl : public CommandImpl {
public:
    commSetGlyphIdsKerningGroupImpl(const bxPackage& package, quint32 groupId, const sx::GlyphIdList& members,
                                    int kind);
    void execute() override { apply(m_newMembers); }
    void undo() override { apply(m_oldMembers); }

private:
    sx::GlyphGroup* group() const;
    void apply(const sx::GlyphIdList& members);

    bxPackage m_package;
    quint32 m_groupId = 0;
    sx::GlyphIdList m_newMembers;
    sx::GlyphIdList m_oldMembers;
    int m_kind = 0;
};

class commAddKerningGroup : public bxCommand {
public:
    commAddKerningGroup(const bxPackage& package, int mode, const QString& name, const QList<bxGlyph>& glyphs);
    commAddKerningGroup(const bxPackage& package, int mode, const QString& name, const sx::GlyphIdList& members);
    // False while no group was made.
    bool result(sx::GlyphGroup*& group, sx::GlyphIdList& members, QString& name) const;
};

class commAddKerningGroupOpenType : public bxCommand {
public:
    commAddKerningGroupOpenType(const bxPackage& package, const QList<bxGlyph>& glyphs, const QString& name);
    bool result(sx::GlyphGroup*& group, sx::GlyphIdList& members, QString& name) const;

protected:
    explicit commAddKerningGroupOpenType(commAddKerningGroupOpenTypeImpl* impl);
};

class commAddKerningGroupTag : public commAddKerningGroupOpenType {
public:
    commAddKerningGroupTag(const bxPackage& package, const QList<bxGlyph>& glyphs);
};

class commDeleteKerningGroup : public bxCommand {
public:
    commDeleteKerningGroup(const bxPackage& package, const QSet<unsigned int>& ids);
};

class commRenameKerningGroup : public bxCommand {
public:
    commRenameKerningGroup(const bxPackage& package, quint32 oldId, quint32 newId);
    bool succeeded() const;
};

class commSetGlyphIdsKerningGroup : public bxCommand {
public:
    commSetGlyphIdsKerningGroup(const bxPackage& package, quint32 groupId, const sx::GlyphIdList& members, int kind);
};
