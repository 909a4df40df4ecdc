#include "ui/controls/YTagLabel.h"

#include "ui/controls/ControlFixtures.h"
#include "ui/docking/UiScale.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// Receives the links a title label opens.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

std::unique_ptr<YTagLabel> shownTag()
{
    auto tag = std::make_unique<YTagLabel>(QStringLiteral("liga"));
    tag->resize(tag->sizeHint());
    tag->move(100, 400);
    tag->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tag.get()));
    return tag;
}

} // namespace

TEST(YTagLabel, SizeFollowsTheFontMetrics)
{
    YTagLabel tag(QStringLiteral("smcp"));
    EXPECT_DOUBLE_EQ(tag.font().pointSizeF(), uiFontPointSize(11));
    const QFontMetrics fm = tag.fontMetrics();
    const int h = fm.height() * 5 / 3;
    EXPECT_EQ(tag.sizeHint(), QSize(h + fm.horizontalAdvance(QStringLiteral("smcp")) +
                                        fm.horizontalAdvance(QStringLiteral("A")), h));
    QFont f = tag.font();
    f.setPixelSize(12);
    tag.setFont(f);
    if (tag.fontMetrics().height() == 15)
        EXPECT_EQ(tag.sizeHint().height(), 25);
    EXPECT_FALSE(tag.closeButtonIcon().isNull());
    EXPECT_FALSE(tag.closeButtonPressedIcon().isNull());
}

TEST(YTagLabel, CloseButtonReportsAPressReleasedOnIt)
{
    auto tag = shownTag();
    QSignalSpy closed(tag.get(), &YTagLabel::closeButtonPressed);
    const QPoint close = tag->closeButtonRect().center().toPoint();
    const QPoint text(8, tag->height() / 2);

    // Pressed on it, released elsewhere: nothing.
    QTest::mousePress(tag.get(), Qt::LeftButton, {}, close);
    EXPECT_TRUE(tag->isClosePressed());
    QTest::mouseRelease(tag.get(), Qt::LeftButton, {}, text);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(tag->isClosePressed());

    // Pressed elsewhere, released on it: nothing either.
    QTest::mousePress(tag.get(), Qt::LeftButton, {}, text);
    QTest::mouseRelease(tag.get(), Qt::LeftButton, {}, close);
    EXPECT_EQ(closed.count(), 0);

    QTest::mouseClick(tag.get(), Qt::LeftButton, {}, close);
    EXPECT_EQ(closed.count(), 1);
}

TEST(YTagLabel, HoldingTheCloseButtonFadesTheTag)
{
    auto tag = shownTag();
    tag->setTextColor(QColor(0, 0, 0, 0));
    const QPoint body(6, tag->height() / 2);
    QImage image = renderWidget(tag.get());
    EXPECT_TRUE(sameColour(image.pixel(body), QColor(242, 242, 242)));

    const QPoint close = tag->closeButtonRect().center().toPoint();
    pointAway();
    pointAt(tag.get(), close);
    ASSERT_TRUE(tag->isCloseHovered());
    EXPECT_EQ(tag->currentCloseIcon(), tag->closeButtonHoveredIcon());
    QTest::mousePress(tag.get(), Qt::LeftButton, {}, close);
    EXPECT_EQ(tag->currentCloseIcon(), tag->closeButtonPressedIcon());
    image = renderWidget(tag.get());
    EXPECT_NEAR(qAlpha(image.pixel(body)), 77, 3);
    QTest::mouseRelease(tag.get(), Qt::LeftButton, {}, close);
}

TEST(YTitleLabel, LinkUnderlinesOnHoverAndOpensOnPress)
{
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("braxeltest"), &catcher, "open");
    YTitleLabel label;
    label.setText(QStringLiteral("Support"));
    label.resize(120, 24);
    label.move(100, 500);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    // No link: no hover, no click.
    pointAway();
    pointAt(&label, QPoint(20, 12));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(label.isHovered());
    EXPECT_TRUE(catcher.opened.isEmpty());

    label.setLink(QStringLiteral("braxeltest:help"));
    pointAway();
    pointAt(&label, QPoint(20, 12));
    ASSERT_TRUE(waitUntil([&] { return label.isHovered(); }, 1000));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(20, 12));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl(QStringLiteral("braxeltest:help")));
    pointAway();
    ASSERT_TRUE(waitUntil([&] { return !label.isHovered(); }, 1500));
    QDesktopServices::unsetUrlHandler(QStringLiteral("braxeltest"));
}

TEST(YTitleLabel, HoverUnderlinesTheTitleText)
{
    YTitleLabel label;
    label.setText(QStringLiteral("WWWW"));
    label.setLink(QStringLiteral("braxeltest:x"));
    QFont f;
    f.setPixelSize(20);
    label.setTitleFont(f);
    label.resize(120, 40);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto inkRows = [&] {
        const QImage image = renderWidget(&label);
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 100)
                    lowest = y;
        return lowest;
    };
    const int plain = inkRows();
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    pointAway();
    pointAt(&label, QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return label.isHovered(); }, 1000));
    EXPECT_GT(inkRows(), plain);
}

TEST(YTransparentLabel, ReportsGlobalPositions)
{
    YTransparentLabel label;
    label.resize(50, 50);
    label.move(300, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QSignalSpy press(&label, &YTransparentLabel::mPress);
    QSignalSpy release(&label, &YTransparentLabel::mRelease);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 12));
    ASSERT_EQ(press.count(), 1);
    EXPECT_EQ(press.at(0).at(0).toPoint(), label.mapToGlobal(QPoint(10, 12)));
    EXPECT_EQ(release.count(), 1);
}

#include "YTagLabelTest.moc"
