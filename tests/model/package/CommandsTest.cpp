#include "model/core/HistObject.h"
#include "model/package/Commands.h"
#include "model/package/GlyphCommands.h"
#include "model/package/Package.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class LoggingCommand : public CommandImpl {
public:
    LoggingCommand(QStringList* log, QString name, bool glyphs = false)
        : m_log(log), m_name(std::move(name)), m_glyphs(glyphs)
    {
    }
    void execute() override { m_log->append("do " + m_name); }
    void undo() override { m_log->append("undo " + m_name); }
    bool affectsGlyphs() const override { return m_glyphs; }

    void affect(const bxObject& object) { m_affected.append(object); }

private:
    QStringList* m_log;
    QString m_name;
    bool m_glyphs;
};

class HistoryTarget : public HistObjectImpl {};

TEST(Commands, CompositesRunInOrderAndUndoInReverseAtEveryLevel)
{
    QStringList log;
    auto cmd = [&log](const char* name) { return bxCommand(new LoggingCommand(&log, name)); };
    const bxCommands inner({cmd("B1"), cmd("B2")});
    const bxCommands outer({cmd("A"), inner, cmd("C")});

    outer.execute();
    EXPECT_EQ(log, QStringList({"do A", "do B1", "do B2", "do C"}));
    log.clear();
    outer.undo();
    EXPECT_EQ(log, QStringList({"undo C", "undo B2", "undo B1", "undo A"}));
    EXPECT_FALSE(outer.affectsGlyphs());
}

TEST(Commands, EmptyCompositeDoesNothing)
{
    const bxCommands empty{QList<bxCommand>()};
    empty.execute();
    empty.undo();
    EXPECT_FALSE(empty.affectsGlyphs());
    EXPECT_TRUE(empty.impl()->affectedObjects().isEmpty());
}

TEST(Commands, CompositeAffectsGlyphsWhenAnyMemberDoesAndCollectsAffectedObjects)
{
    QStringList log;
    const bxPackage package = bxPackage::create();
    auto* first = new LoggingCommand(&log, "k1");
    auto* second = new LoggingCommand(&log, "k2");
    const bxObject a(new HistoryTarget), b(new HistoryTarget);
    first->affect(a);
    second->affect(b);
    const bxCommands mixed({bxCommand(first), commDeleteGlyph(bxGlyph::create("A"), package), bxCommand(second)});
    EXPECT_TRUE(mixed.affectsGlyphs());
    EXPECT_EQ(mixed.impl()->affectedObjects(), QList<bxObject>({a, b}));
    // A nested composite passes its members' answer up.
    EXPECT_TRUE(bxCommands({bxCommands({mixed})}).affectsGlyphs());
}

TEST(Commands, OnlyATargetWithHistoryRunsTheCommand)
{
    QStringList log;
    const bxCommand command(new LoggingCommand(&log, "X"));

    const bxObject plain(new ObjectImpl);
    plain.storeCommandHistoryState(1, command);
    EXPECT_TRUE(log.isEmpty());

    // The package keeps history: recording runs a command once, moving
    // back undoes it and moving forward redoes it.
    const bxPackage package = bxPackage::create();
    PackageImpl* p = package.packageImpl();
    package.storeCommandHistoryState(1, command);
    package.storeCommandHistoryState(2, bxCommand(new LoggingCommand(&log, "Y")));
    EXPECT_EQ(log, QStringList({"do X", "do Y"}));
    EXPECT_TRUE(p->restoreHistoryState(1));
    EXPECT_TRUE(p->restoreHistoryState(2));
    EXPECT_EQ(log, QStringList({"do X", "do Y", "undo Y", "do Y"}));
}

} // namespace
