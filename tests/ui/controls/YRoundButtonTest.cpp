#include "ui/controls/YRoundButton.h"
#include "ui/controls/YRoundLabel.h"

#include "ui/controls/ControlFixtures.h"
#include "ui/docking/UiScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

QIcon redIcon()
{
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return QIcon(p);
}

// Counts the presses that fall through to it.
class Parent : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

int strongestAlpha(const QImage& image)
{
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = qMax(best, qAlpha(image.pixel(x, y)));
    return best;
}

} // namespace

TEST(YRoundButton, IconFollowsTheAttachedActions)
{
    YRoundButton button(17, QIcon());
    EXPECT_EQ(button.sizeHint(), QSize(17, 17));
    const QImage menuPicture = pictureOf(QIcon(QString::fromLatin1(YRoundButton::menuIconPath)));
    ASSERT_FALSE(menuPicture.isNull());

    QAction a(redIcon(), QStringLiteral("A"));
    QAction b(QStringLiteral("B"));
    button.addAction(&a);
    EXPECT_EQ(pictureOf(button.icon()), pictureOf(redIcon()));
    button.addAction(&b);
    EXPECT_EQ(pictureOf(button.icon()), menuPicture);
    button.removeAction(&b);
    EXPECT_EQ(pictureOf(button.icon()), pictureOf(redIcon()));
    button.removeAction(&a);
    EXPECT_TRUE(button.icon().isNull());

    QMenu menu;
    a.setMenu(&menu);
    button.addAction(&a);
    EXPECT_EQ(pictureOf(button.icon()), menuPicture);
}

TEST(YRoundButton, ClickingItsCheckableActionFlipsBoth)
{
    YRoundButton button(17, QIcon());
    button.resize(17, 17);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QAction action(QStringLiteral("Lock"));
    action.setCheckable(true);
    button.addAction(&action);
    QSignalSpy toggled(&button, SIGNAL(toggled(bool)));
    QSignalSpy clicked(&button, SIGNAL(clicked(bool)));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(button.isChecked());
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggled.at(0).at(0).toBool());
    EXPECT_EQ(clicked.count(), 0);
    // The button follows the action's enabled state too.
    action.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
}

TEST(YRoundButton, PaintsRoundedCornersHoverAndPressedBodies)
{
    YRoundButton button(17, QIcon());
    button.resize(17, 17);
    button.setOpacity(1.0);
    QImage image = renderWidget(&button);
    // Radius min(17 / 3, 4) = 4: the corner pixel stays clear.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 60);
    EXPECT_TRUE(sameColour(image.pixel(8, 8), QColor(180, 180, 180)));

    button.setHoverColor(QColor(0, 0, 255));
    button.setHovered(true);
    image = renderWidget(&button);
    EXPECT_TRUE(sameColour(image.pixel(8, 8), QColor(0, 0, 255)));
    // Pressed while hovered takes the pressed colour.
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 8));
    button.setHovered(true);
    image = renderWidget(&button);
    EXPECT_TRUE(sameColour(image.pixel(8, 8), QColor(64, 64, 64)));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(8, 8));
}

TEST(YRoundLabel, FontSizeFollowsTheHeight)
{
    const struct {
        int height;
        double size;
    } cases[] = {{17, 10}, {30, 12}, {12, 8}, {14, 7}};
    for (const auto& c : cases) {
        YRoundLabel label(c.height, QStringLiteral("Text"), false);
        EXPECT_DOUBLE_EQ(label.font().pointSizeF(), uiFontPointSize(c.size)) << c.height;
        EXPECT_EQ(label.sizeHint(), QSize(label.fontMetrics().horizontalAdvance(QStringLiteral("Text")), c.height));
    }
    YRoundLabel arrow(17, QStringLiteral("Text"), true);
    EXPECT_EQ(arrow.sizeHint().width(), arrow.fontMetrics().horizontalAdvance(QStringLiteral("Text")) + 17);
}

TEST(YRoundLabel, PressesFallThroughUntilItHasActionsThenItsMenuChooses)
{
    Parent parent;
    parent.resize(200, 40);
    auto* label = new YRoundLabel(17, QStringLiteral("Regular"), true, &parent);
    label->setGeometry(10, 10, 100, 17);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(60, 18));
    EXPECT_EQ(parent.presses, 1);

    QAction bold(QStringLiteral("Bold"));
    QAction italic(QStringLiteral("Italic"));
    label->addAction(&bold);
    label->addAction(&italic);
    QSignalSpy activated(label, &YRoundLabel::actionActivated);
    QSignalSpy triggered(&italic, &QAction::triggered);
    MenuAnswer answer(1);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(50, 8));
    EXPECT_EQ(parent.presses, 1);
    EXPECT_EQ(answer.texts, QStringList({"Bold", "Italic"}));
    EXPECT_EQ(answer.position, label->mapToGlobal(label->rect().bottomLeft()));
    EXPECT_EQ(label->text(), QStringLiteral("Italic"));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_FALSE(label->isPressed());

    // With takesActionText off the text stays.
    label->setTakesActionText(false);
    answer.pick = 0;
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(50, 8));
    EXPECT_EQ(label->text(), QStringLiteral("Italic"));

    // An empty list makes it transparent again: a click through the window
    // reaches the parent under it.
    label->addActions({});
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(60, 18));
    EXPECT_EQ(parent.presses, 2);
    EXPECT_EQ(answer.opened, 2);
}

TEST(YRoundLabel, TextCrossFadesFromTheInactiveColour)
{
    YRoundLabel label(30, QStringLiteral("WWWW"), false);
    label.resize(label.sizeHint());
    label.setOpacity(0.0);
    const int inactive = strongestAlpha(renderWidget(&label));
    label.setOpacity(1.0);
    const int active = strongestAlpha(renderWidget(&label));
    label.setOpacity(0.5);
    const int half = strongestAlpha(renderWidget(&label));
    // Inactive alpha 128; active 255; half way both layers at half strength.
    EXPECT_NEAR(inactive, 128, 3);
    EXPECT_NEAR(active, 255, 3);
    EXPECT_NEAR(half, 128 + 64 * 255 / 255 / 2 + 0, 40);
    EXPECT_LT(half, active);
    EXPECT_GT(half, inactive);
}

TEST(YRoundedLabel, NarrowBadgeIsACircleOfItsHeight)
{
    YRoundedLabel label;
    label.resize(10, 20);
    const QImage image = renderWidget(&label);
    const QColor grey(QStringLiteral("#b9b8c1"));
    EXPECT_TRUE(sameColour(image.pixel(5, 10), grey));
    EXPECT_TRUE(sameColour(image.pixel(5, 1), grey));
    // The corners lie outside a circle of diameter 20 centred on (5, 10).
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 40);
    EXPECT_LT(qAlpha(image.pixel(9, 19)), 40);
}

TEST(YRoundLabel, ParentIgnoresHoverWhileTheMenuIsOpen)
{
    YCanvasWidget parent;
    parent.resize(200, 40);
    auto* label = new YRoundLabel(17, QStringLiteral("Size"), false, &parent);
    label->setGeometry(10, 10, 100, 17);
    QAction a(QStringLiteral("12"));
    label->addAction(&a);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    bool ignoredDuringMenu = false;
    MenuAnswer answer(0);
    answer.inspect = [&](QMenu* menu) {
        ignoredDuringMenu = parent.ignoreHover();
        EXPECT_EQ(menu->styleSheet(), QStringLiteral("QMenu{font-size: 11pt;}"));
    };
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(50, 8));
    EXPECT_TRUE(ignoredDuringMenu);
    EXPECT_FALSE(parent.ignoreHover());
    EXPECT_EQ(label->text(), QStringLiteral("12"));
}
