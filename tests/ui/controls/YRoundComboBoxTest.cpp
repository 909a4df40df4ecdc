#include "ui/controls/YRoundComboBox.h"

#include "ui/controls/ControlFixtures.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

using namespace controls;

namespace {

struct ComboScene {
    YCanvasWidget viewport;
    YPopupHost* host;
    YRoundComboBox* combo;

    explicit ComboScene(bool withHost = true)
    {
        viewport.resize(300, 200);
        host = new YPopupHost(&viewport);
        host->setGeometry(viewport.rect());
        combo = new YRoundComboBox(17, &viewport, withHost ? host : nullptr);
        for (const char* t : {"Alpha", "Beta", "Gamma"})
            combo->addItem(QString::fromLatin1(t));
        combo->setGeometry(150, 20, 60, 17);
        host->raise();
        viewport.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewport));
    }
    // The centre of an item's row, in the host.
    QPoint rowCentre(int i) const { return combo->itemRect(i).center(); }
};

void moveTo(QWidget* w, const QPoint& p, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

} // namespace

TEST(YRoundComboBox, ClickOpensTheListWithTheCurrentItemOnTop)
{
    ComboScene s;
    s.combo->setCurrentIndex(1);
    QSignalSpy changed(s.combo, &YRoundComboBox::currentIndexChanged);
    EXPECT_TRUE(s.host->testAttribute(Qt::WA_TransparentForMouseEvents));

    QTest::mousePress(s.combo, Qt::LeftButton, {}, QPoint(30, 8));
    QTest::mouseRelease(s.combo, Qt::LeftButton, {}, QPoint(32, 9));
    ASSERT_TRUE(s.combo->isPopupOpen());
    EXPECT_FALSE(s.host->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(s.host->popup(), s.combo);
    // The bar holding the box stops fading while its list is open.
    EXPECT_TRUE(s.viewport.ignoreHover());

    // Rows read Beta, Alpha, Gamma from the box's top down.
    const QRect list = s.combo->listRect();
    EXPECT_EQ(list.top(), 20);
    EXPECT_EQ(list.height(), 3 * 17);
    EXPECT_EQ(list.right(), 209);
    EXPECT_EQ(s.combo->itemRect(1).top(), 20);
    EXPECT_EQ(s.combo->itemRect(0).top(), 37);
    EXPECT_EQ(s.combo->itemRect(2).top(), 54);
    EXPECT_EQ(changed.count(), 0);

    // The next press, anywhere over the canvas, reaches the box through the
    // host: on an item it chooses it and closes the list.
    QTest::mouseClick(s.host, Qt::LeftButton, {}, s.rowCentre(2));
    EXPECT_FALSE(s.combo->isPopupOpen());
    EXPECT_TRUE(s.host->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(s.combo->currentText(), QStringLiteral("Gamma"));
    EXPECT_FALSE(s.viewport.ignoreHover());
}

TEST(YRoundComboBox, DragReleaseChoosesAndAPressOutsideKeepsTheCurrentItem)
{
    ComboScene s;
    s.combo->setCurrentIndex(0);
    QSignalSpy changed(s.combo, &YRoundComboBox::currentIndexChanged);
    QTest::mousePress(s.combo, Qt::LeftButton, {}, QPoint(30, 8));
    const QPoint onGamma = s.combo->mapFromParent(s.rowCentre(2));
    moveTo(s.combo, onGamma, Qt::LeftButton);
    EXPECT_EQ(s.combo->highlighted(), 2);
    QTest::mouseRelease(s.combo, Qt::LeftButton, {}, onGamma);
    EXPECT_FALSE(s.combo->isPopupOpen());
    EXPECT_EQ(s.combo->currentIndex(), 2);
    EXPECT_EQ(changed.count(), 1);

    // Open again, then press away from the list: closed, nothing chosen.
    QTest::mouseClick(s.combo, Qt::LeftButton, {}, QPoint(30, 8));
    ASSERT_TRUE(s.combo->isPopupOpen());
    QTest::mouseClick(s.host, Qt::LeftButton, {}, QPoint(10, 150));
    EXPECT_FALSE(s.combo->isPopupOpen());
    EXPECT_EQ(s.combo->currentIndex(), 2);
    EXPECT_EQ(changed.count(), 1);

    // Choosing the current item still reports it.
    QTest::mouseClick(s.combo, Qt::LeftButton, {}, QPoint(30, 8));
    QTest::mouseClick(s.host, Qt::LeftButton, {}, s.rowCentre(2));
    EXPECT_EQ(changed.count(), 2);
}

TEST(YRoundComboBox, NoItemsOrNoHostNeverOpens)
{
    ComboScene noHost(false);
    QTest::mouseClick(noHost.combo, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_FALSE(noHost.combo->isPopupOpen());

    QWidget viewport;
    YPopupHost host(&viewport);
    YRoundComboBox empty(17, &viewport, &host);
    empty.resize(40, 17);
    viewport.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewport));
    QTest::mouseClick(&empty, Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_FALSE(empty.isPopupOpen());
    EXPECT_EQ(host.popup(), nullptr);
}

TEST(YRoundComboBox, AnIndexOutsideTheItemsReadsAsNone)
{
    ComboScene s;
    QSignalSpy changed(s.combo, &YRoundComboBox::currentIndexChanged);
    s.combo->setCurrentIndex(7);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(s.combo->currentText().isEmpty());
    EXPECT_EQ(s.combo->sizeHint(), QSize(int(std::ceil(17 * 1.5)), 17));
    // Rows keep their plain order and painting does not read past the end.
    EXPECT_EQ(s.combo->itemRect(0).top(), 20);
    renderWidget(s.combo);
    // Opening makes the first item current.
    QTest::mouseClick(s.combo, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_EQ(s.combo->currentIndex(), 0);
    EXPECT_EQ(s.combo->highlighted(), 0);
}

TEST(YRoundComboBox, HostPaintsTheListWithTheHighlightedRow)
{
    ComboScene s;
    s.combo->setCurrentIndex(0);
    s.combo->setTextColor(QColor(0, 0, 0, 0));
    QTest::mouseClick(s.combo, Qt::LeftButton, {}, QPoint(30, 8));
    ASSERT_TRUE(s.combo->isPopupOpen());
    moveTo(s.combo, s.combo->mapFromParent(s.rowCentre(1)), Qt::NoButton);
    EXPECT_EQ(s.combo->highlighted(), 1);
    const QImage image = renderWidget(s.host);
    EXPECT_TRUE(sameColour(image.pixel(s.rowCentre(1)), QColor(64, 64, 64)));
    EXPECT_TRUE(sameColour(image.pixel(s.rowCentre(2)), QColor(180, 180, 180)));
    // Key events go to the box and stop at the host.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_TRUE(s.host->eventFilter(s.host, &key));
    // The closed box paints its body and its arrow.
    QTest::mouseClick(s.host, Qt::LeftButton, {}, QPoint(5, 150));
    s.combo->setOpacity(1.0);
    s.combo->setTextColor(Qt::white);
    const QImage box = renderWidget(s.combo);
    EXPECT_TRUE(sameColour(box.pixel(5, 8), QColor(180, 180, 180)));
    // Arrow centred on (right - 8.5, 8.5), 8.5 wide and 4.25 high.
    EXPECT_TRUE(sameColour(box.pixel(50, 7), QColor(Qt::white), 40));
}
