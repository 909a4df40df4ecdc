#include "ui/controls/YImageButton.h"

#include "ui/controls/ControlFixtures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

const QColor stateColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// Four 10 x 10 cells, one colour per state; the first three columns of
// every cell are transparent.
YImageList stateStrip(int cell = 10)
{
    QImage strip(4 * cell, cell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * cell + 3, 0, cell - 3, cell, stateColours[i]);
    return YImageList(strip, cell, cell);
}

// One cell of a single colour, fully opaque.
YImageList solid(const QColor& c, int w, int h)
{
    QImage image(4 * w, h, QImage::Format_ARGB32);
    image.fill(c);
    return YImageList(image, w, h);
}

} // namespace

TEST(YImageList, CellsOfAStripAndAGrid)
{
    const YImageList strip = stateStrip();
    EXPECT_EQ(strip.image(2).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(strip.image(0).size(), QSize(10, 10));
    EXPECT_TRUE(strip.image(4).isNull());
    EXPECT_TRUE(strip.image(-1).isNull());
    EXPECT_TRUE(strip.image(1, 1).isNull());
    EXPECT_TRUE(YImageList().image(0).isNull());
    EXPECT_EQ(imageButtonState(true, true, true), 3);
    EXPECT_EQ(imageButtonState(false, true, false), 0);
}

TEST(YImageButton, OnlyOpaquePixelsClick)
{
    YImageButton button;
    button.setImageList(stateStrip());
    button.resize(button.sizeHint());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &YImageButton::clicked);

    // A transparent pixel: no press, and the release does nothing either.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 5));
    EXPECT_FALSE(button.isPressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(clicked.count(), 0);

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.isChecked());

    // A type-1 button toggles on each click.
    button.setButtonType(1);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.currentImage().pixelColor(6, 5), QColor(Qt::blue));

    // Without a strip there is nothing to click.
    YImageButton empty;
    empty.resize(10, 10);
    EXPECT_FALSE(empty.isHoverPoint(QPoint(5, 5)));
}

TEST(YImageButton, PaintsItsStateCellHalfStrongUnlessHovered)
{
    YImageButton button;
    button.setImageList(stateStrip());
    button.resize(10, 10);
    QImage image = renderWidget(&button);
    EXPECT_NEAR(qAlpha(image.pixel(6, 5)), 122, 2);
    EXPECT_EQ(qAlpha(image.pixel(1, 5)), 0);
    button.setHovered(true);
    button.setChecked(true);
    image = renderWidget(&button);
    EXPECT_TRUE(sameColour(image.pixel(6, 5), QColor(Qt::blue)));
}

TEST(YImageButtonArray, OverlappingButtonsCoverEachOther)
{
    YImageButtonArray array;
    array.addButton(solid(Qt::red, 20, 20));
    array.addButton(solid(Qt::blue, 20, 20));
    array.setNormalOpacity(255);
    array.resize(30, 20);
    EXPECT_EQ(array.buttonPosition(0), QPoint(0, 0));
    EXPECT_EQ(array.buttonPosition(1), QPoint(10, 0));
    // The later button takes the overlap, and paints over without blending.
    EXPECT_EQ(array.buttonAt(QPoint(15, 10)), 1);
    EXPECT_EQ(array.buttonAt(QPoint(5, 10)), 0);
    EXPECT_EQ(array.buttonAt(QPoint(5, 25)), -1);
    array.setNormalOpacity(128);
    QImage image = renderWidget(&array);
    EXPECT_TRUE(sameColour(image.pixel(15, 10), QColor(0, 0, 255, 128)));
    array.setReversed(true);
    EXPECT_EQ(array.buttonAt(QPoint(15, 10)), 0);
    image = renderWidget(&array);
    EXPECT_TRUE(sameColour(image.pixel(15, 10), QColor(255, 0, 0, 128)));
}

TEST(YImageButtonArray, ClickNeedsPressAndReleaseOnTheSameButton)
{
    YImageButtonArray array;
    array.addButton(solid(Qt::red, 20, 20));
    array.addButton(solid(Qt::green, 20, 20));
    array.addButton(solid(Qt::blue, 20, 20));
    array.resize(80, 20);
    // Centres evenly spaced from the first's to the last's.
    EXPECT_EQ(array.buttonPosition(1), QPoint(30, 0));
    EXPECT_EQ(array.buttonPosition(2), QPoint(60, 0));
    array.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&array));
    QSignalSpy clicked(&array, &YImageButtonArray::clicked);
    QTest::mousePress(&array, Qt::LeftButton, {}, QPoint(5, 10));
    QTest::mouseRelease(&array, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(array.pressedButton(), -1);
    QTest::mouseClick(&array, Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(array.checkedButton(), 1);

    // Moving over a button hovers it; off every button clears the hover.
    QMouseEvent over(QEvent::MouseMove, QPoint(65, 10), array.mapToGlobal(QPoint(65, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&array, &over);
    EXPECT_EQ(array.hoveredButton(), 2);
    QMouseEvent off(QEvent::MouseMove, QPoint(65, 30), array.mapToGlobal(QPoint(65, 30)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&array, &off);
    EXPECT_EQ(array.hoveredButton(), -1);

    // A single button is never moved.
    YImageButtonArray one;
    one.addButton(solid(Qt::red, 20, 20));
    one.resize(80, 20);
    EXPECT_EQ(one.buttonPosition(0), QPoint(0, 0));
}
