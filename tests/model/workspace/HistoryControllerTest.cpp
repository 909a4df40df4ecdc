#include "model/workspace/HistoryController.h"

#include "model/core/HistObject.h"
#include "model/package/Command.h"
#include "model/package/Package.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class CountingCommand : public CommandImpl {
public:
    CountingCommand(int* runs, const QList<bxObject>& affected = {}) : m_runs(runs) { m_affected = affected; }
    void execute() override { ++*m_runs; }
    void undo() override { --*m_runs; }

private:
    int* m_runs;
};

class HistoryTarget : public HistObjectImpl {};

TEST(HistoryController, RecordsOnTargetsWithHistoryOnly)
{
    bxHistoryController* controller = bxHistoryController::instance();
    const int first = controller->historyIndex();
    int runs = 0;

    const bxObject plain(new ObjectImpl);
    controller->_execute_object_command("Add glyph", plain, bxCommand(new CountingCommand(&runs)));
    EXPECT_EQ(runs, 0);

    bxPackage package = bxPackage::create();
    controller->_execute_object_command("Delete glyph", package, bxCommand(new CountingCommand(&runs)));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(controller->historyIndex(), first + 2);
    EXPECT_EQ(controller->steps().back(), qMakePair(first + 2, QStringLiteral("Delete glyph")));
    QVariant flag;
    EXPECT_TRUE(package.getProperty("__has_history_changes", flag));
    EXPECT_TRUE(flag.toBool());
    EXPECT_EQ(package.packageImpl()->historyIndex(), first + 2);

    // A plain request runs once per affected object that keeps history.
    const bxObject a(new HistoryTarget), b(new HistoryTarget);
    controller->_execute_command("Add guide", bxCommand(new CountingCommand(&runs, {a, plain, b})));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(a.impl() && static_cast<HistObjectImpl*>(a.impl())->hasHistory());
    package.release();
}

} // namespace
