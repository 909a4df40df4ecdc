#include "ui/controls/YSelector.h"

#include "ui/controls/ControlFixtures.h"

#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

std::unique_ptr<YSelector> shownSelector(const QString& text)
{
    auto s = std::make_unique<YSelector>(text);
    s->resize(160, 24);
    s->move(400, 100);
    s->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    // The clickable text rectangle is measured by painting.
    s->repaint();
    return s;
}

} // namespace

TEST(YSelector, CheckActionFindsTheActionByItsData)
{
    YSelector s(QStringLiteral("None"));
    QAction one(QStringLiteral("One"));
    QAction two(QStringLiteral("Two"));
    one.setData(1);
    two.setData(2);
    two.setCheckable(true);
    s.addAction(&one);
    s.addAction(&two);
    s.checkAction(2, true);
    EXPECT_TRUE(two.isChecked());
    EXPECT_EQ(s.text(), QStringLiteral("Two"));
    s.checkAction(3);
    EXPECT_EQ(s.text(), QStringLiteral("Two"));
    s.updateLabel();
    EXPECT_EQ(s.text(), QStringLiteral("One"));
    s.clearActions();
    EXPECT_TRUE(s.actions().isEmpty());
}

TEST(YSelector, ClickOnTheTextFollowsTheNumberOfChoices)
{
    auto s = shownSelector(QStringLiteral("Regular"));
    ASSERT_FALSE(s->textRect().isEmpty());
    const QPoint onText = s->textRect().center();

    // No choices: a link.
    QSignalSpy clicked(s.get(), &YSelector::clicked);
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, onText);
    EXPECT_EQ(clicked.count(), 1);

    // One choice: triggered at once, reported first, no menu.
    QAction bold(QStringLiteral("Bold"));
    s->addAction(&bold);
    QStringList order;
    QObject::connect(s.get(), &YSelector::actionActivated, [&] { order << QStringLiteral("activated"); });
    QObject::connect(&bold, &QAction::triggered, [&] { order << QStringLiteral("triggered"); });
    MenuAnswer answer(1);
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, onText);
    EXPECT_EQ(order, QStringList({"activated", "triggered"}));
    EXPECT_EQ(answer.opened, 0);

    // Two: a menu below the text; the choice becomes the label.
    QAction italic(QStringLiteral("Italic"));
    s->addAction(&italic);
    QSignalSpy italicTriggered(&italic, &QAction::triggered);
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, onText);
    EXPECT_EQ(answer.texts, QStringList({"Bold", "Italic"}));
    EXPECT_EQ(answer.position, s->mapToGlobal(s->textRect().bottomLeft() + QPoint(0, 4)));
    EXPECT_EQ(s->text(), QStringLiteral("Italic"));
    EXPECT_EQ(italicTriggered.count(), 1);

    // With autoLabel off the text stays.
    s->setAutoLabel(false);
    answer.pick = 0;
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, s->textRect().center());
    EXPECT_EQ(s->text(), QStringLiteral("Italic"));

    // A press beside the text does nothing.
    const int opened = answer.opened;
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(155, 3));
    EXPECT_EQ(answer.opened, opened);
}

TEST(YSelector, CloseZoneAndButtonTakeTheClick)
{
    auto s = shownSelector(QStringLiteral("Tag"));
    s->setCloseButton(true);
    s->setData(QStringLiteral("liga"));
    QSignalSpy closed(s.get(), &YSelector::closed);
    QSignalSpy clicked(s.get(), &YSelector::clicked);
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(s->rect().right() - 5, 12));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), QStringLiteral("liga"));
    EXPECT_EQ(clicked.count(), 0);

    QPushButton button;
    QSignalSpy pushed(&button, &QPushButton::clicked);
    s->setButton(&button);
    s->repaint();
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, s->textRect().center());
    EXPECT_EQ(pushed.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
}

TEST(YSelector, UnderlineNeedsTextAndChoices)
{
    auto s = shownSelector(QStringLiteral("Width"));
    QPalette p = s->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0, 0));
    s->setPalette(p);
    auto underlineAlpha = [&] {
        const QImage image = renderWidget(s.get());
        const QRect r = s->textRect();
        int best = 0;
        for (int y = r.top(); y <= r.bottom() + 2 && y < image.height(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)))
                    best = qMax(best, qAlpha(image.pixel(x, y)));
        return best;
    };
    EXPECT_EQ(underlineAlpha(), 0);
    QAction a(QStringLiteral("A"));
    QAction b(QStringLiteral("B"));
    s->addAction(&a);
    s->addAction(&b);
    EXPECT_GT(underlineAlpha(), 20);
    // Not underlined: nothing drawn and, unmeasured, nothing clickable.
    YSelector plain(QStringLiteral("Plain"));
    plain.setUnderlined(false);
    plain.resize(100, 24);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    plain.repaint();
    QSignalSpy clicked(&plain, &YSelector::clicked);
    QTest::mouseClick(&plain, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(clicked.count(), 0);
}

TEST(YMenu, ReleaseAfterAPressElsewhereTriggersOnce)
{
    YMenu menu;
    QAction* first = menu.addAction(QStringLiteral("First"));
    QAction* second = menu.addAction(QStringLiteral("Second"));
    QSignalSpy triggered(second, &QAction::triggered);
    QSignalSpy menuTriggered(&menu, &QMenu::triggered);
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QPoint over = menu.actionGeometry(second).center();
    QTest::mouseMove(&menu, over);
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, over);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(menuTriggered.count(), 1);
    EXPECT_FALSE(menu.isVisible());

    // A press inside leaves the choice to the menu's own handling.
    QSignalSpy firstTriggered(first, &QAction::triggered);
    YMenu again;
    again.addAction(first);
    again.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    const QPoint onFirst = again.actionGeometry(first).center();
    QTest::mouseMove(&again, onFirst);
    QTest::mouseClick(&again, Qt::LeftButton, {}, onFirst);
    EXPECT_EQ(firstTriggered.count(), 1);
}
