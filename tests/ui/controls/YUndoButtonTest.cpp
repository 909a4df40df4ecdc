#include "ui/controls/YUndoButton.h"

#include "ui/controls/ControlFixtures.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// Five commands, c0 to c4, undone back to index 3.
struct History {
    QUndoStack stack;
    History()
    {
        for (int i = 0; i < 5; ++i)
            stack.push(new QUndoCommand(QStringLiteral("c%1").arg(i)));
        stack.setIndex(3);
    }
};

void dragTo(QWidget* w, const QPoint& p)
{
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

template <class Button>
std::unique_ptr<Button> shownButton(QUndoStack* stack)
{
    auto b = std::make_unique<Button>(stack);
    b->resize(30, 30);
    b->move(500, 500);
    b->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(b.get()));
    return b;
}

} // namespace

TEST(YUndoButton, HistoryMenusListWhatCanBeUndoneAndRedone)
{
    History h;
    auto undo = shownButton<YUndoButton>(&h.stack);
    QSignalSpy undoIndex(undo.get(), &YUndoButtonBase::indexChanged);
    {
        MenuAnswer answer(1);
        undo->showHistoryMenu();
        EXPECT_EQ(answer.texts, QStringList({"c2", "c1", "c0"}));
        EXPECT_EQ(answer.data, QList<QVariant>({2, 1, 0}));
        EXPECT_EQ(answer.position, undo->mapToGlobal(QPoint(0, 29)));
    }
    ASSERT_EQ(undoIndex.count(), 1);
    EXPECT_EQ(undoIndex.at(0).at(0).toInt(), 1);

    auto redo = shownButton<YRedoButton>(&h.stack);
    QSignalSpy redoIndex(redo.get(), &YUndoButtonBase::indexChanged);
    {
        MenuAnswer answer(1);
        redo->showHistoryMenu();
        EXPECT_EQ(answer.texts, QStringList({"c3", "c4"}));
    }
    ASSERT_EQ(redoIndex.count(), 1);
    EXPECT_EQ(redoIndex.at(0).at(0).toInt(), 5);

    // Dismissed: nothing reported, the button up.
    MenuAnswer none(-1);
    undo->showHistoryMenu();
    EXPECT_EQ(undoIndex.count(), 1);
    EXPECT_FALSE(undo->isDown());

    // Nothing to undo at index 0, nothing to redo at the end.
    h.stack.setIndex(0);
    const int opened = none.opened;
    undo->showHistoryMenu();
    EXPECT_EQ(none.opened, opened);
    h.stack.setIndex(5);
    redo->showHistoryMenu();
    EXPECT_EQ(none.opened, opened);
}

TEST(YUndoButton, HoldingOrDraggingOpensTheMenuAQuickClickDoesNot)
{
    History h;
    auto undo = shownButton<YUndoButton>(&h.stack);
    MenuAnswer answer(-1);
    QSignalSpy clicked(undo.get(), &QToolButton::clicked);

    QTest::mousePress(undo.get(), Qt::LeftButton, {}, QPoint(10, 10));
    dragTo(undo.get(), QPoint(11, 11));
    QTest::mouseRelease(undo.get(), Qt::LeftButton, {}, QPoint(11, 11));
    QTest::qWait(600);
    EXPECT_EQ(answer.opened, 0);
    EXPECT_EQ(clicked.count(), 1);

    // Two right and two down: Manhattan length 4, at once.
    QTest::mousePress(undo.get(), Qt::LeftButton, {}, QPoint(10, 10));
    dragTo(undo.get(), QPoint(12, 12));
    EXPECT_EQ(answer.opened, 1);
    EXPECT_FALSE(undo->pressTimer().isActive());
    QTest::mouseRelease(undo.get(), Qt::LeftButton, {}, QPoint(12, 12));

    // Held for half a second.
    QTest::mousePress(undo.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(undo->pressTimer().isActive());
    ASSERT_TRUE(waitUntil([&] { return answer.opened == 2; }, 1500));
    QTest::mouseRelease(undo.get(), Qt::LeftButton, {}, QPoint(10, 10));
}
