#include "ui/docking/CDragThumbnail.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a thumbnail receives.
class CountingThumbnail : public CDragThumbnail {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        CDragThumbnail::paintEvent(e);
    }
};

QImage renderTransparent(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(DragThumbnailWindow, BadgeLoadsOnceAndTheWindowTakesNoInput)
{
    CDragThumbnail first;
    CDragThumbnail second;
    EXPECT_EQ(CDragThumbnail::badgeLoads(), 1);
    EXPECT_FALSE(CDragThumbnail::copyBadge().isNull());
    EXPECT_TRUE(first.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(first.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(first.windowFlags() & Qt::ToolTip, Qt::ToolTip);
}

TEST(DragThumbnailWindow, PictureSetsTheSizeAndPaintsTranslucent)
{
    CDragThumbnail thumbnail;
    thumbnail.resize(10, 10);
    EXPECT_EQ(renderTransparent(&thumbnail).pixelColor(5, 5).alpha(), 0); // nothing without a picture
    thumbnail.move(100, 200);
    QPixmap picture(64, 48);
    picture.fill(Qt::red);
    thumbnail.setThumbnail(picture);
    EXPECT_EQ(thumbnail.geometry(), QRect(100, 200, 64, 48));
    QImage image = renderTransparent(&thumbnail);
    EXPECT_NEAR(image.pixelColor(40, 40).alpha(), 178, 2); // 0.7 opacity
    EXPECT_EQ(image.pixelColor(40, 40).red(), 255);

    // The badge sits at the top-left corner over the picture.
    thumbnail.setCopy(true);
    image = renderTransparent(&thumbnail);
    EXPECT_LT(image.pixelColor(8, 3).red(), 200); // the green disc
    EXPECT_GT(image.pixelColor(8, 3).green(), 60);
}

TEST(DragThumbnailWindow, SetCopyRepaintsOnlyOnChange)
{
    CountingThumbnail thumbnail;
    QPixmap picture(20, 20);
    picture.fill(Qt::blue);
    thumbnail.setThumbnail(picture);
    thumbnail.show();
    QCoreApplication::processEvents();
    const int before = thumbnail.paints;
    thumbnail.setCopy(true);
    QCoreApplication::processEvents();
    thumbnail.setCopy(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(thumbnail.paints, before + 1);
}
