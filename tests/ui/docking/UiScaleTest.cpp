#include "ui/docking/UiScale.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every test case runs in its own process; a settings store of its own keeps
// a stored zoom from reaching any other case running at the same time.
void useOwnSettings(const char* name, const QVariant& zoom)
{
    QCoreApplication::setOrganizationName(QStringLiteral("BraxelTest"));
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    QSettings settings;
    if (zoom.isValid())
        settings.setValue(QStringLiteral("zoomUI"), zoom);
    else
        settings.remove(QStringLiteral("zoomUI"));
    settings.sync();
}

// Counts the style, font and palette changes a widget receives.
class StyleChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        count += t == QEvent::StyleChange || t == QEvent::FontChange || t == QEvent::PaletteChange;
        return false;
    }
};

} // namespace

TEST(UiScale, ValuesFromDpiZoomAndForcedOff)
{
    struct Case {
        double dpi, zoom;
        bool forcedOff;
        double scale, zoomOut, fontScale;
    };
    const Case cases[] = {
        {96, 1.0, false, 1.0, 1.0, 0.75},
        {120, 0.8, false, 1.0, 0.8, 0.6},
        {96, 1.25, false, 1.25, 1.25, 0.9375},
        {144, 1.5, true, 1.0, 1.0, 0.75},  // Qt scales the interface itself
    };
    for (const Case& c : cases) {
        const UiScaleValues v = computeUiScale(c.dpi, c.zoom, c.forcedOff);
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.dpi << " " << c.zoom;
        EXPECT_DOUBLE_EQ(v.zoom, c.zoomOut);
        EXPECT_DOUBLE_EQ(v.fontScale, c.fontScale);
        EXPECT_DOUBLE_EQ(v.pointFactor, 0.75);
    }
}

TEST(UiScale, ValuesAreOneUntilComputedOnceFromTheSettings)
{
    useOwnSettings("UiScaleOnce", 0.8);
    EXPECT_DOUBLE_EQ(*uiScale(), 1.0);
    EXPECT_DOUBLE_EQ(uiFontScale(), 1.0);
    EXPECT_DOUBLE_EQ(uiPointFactor(), 1.0);
    initUiScale(nullptr);
    EXPECT_FALSE(uiScaleInitialised());

    QWidget widget;
    initUiScale(&widget);
    ASSERT_TRUE(uiScaleInitialised());
    EXPECT_DOUBLE_EQ(uiZoom(), 0.8);
    EXPECT_DOUBLE_EQ(uiFontScale(), 0.8 * 0.75);
    EXPECT_DOUBLE_EQ(*uiScale(), widget.logicalDpiX() * 0.8 / 96);
    EXPECT_DOUBLE_EQ(uiFontPointSize(10), 6.0);
    EXPECT_DOUBLE_EQ(uiFontPointSize(-1), -1);

    // A changed setting waits for the next run.
    QSettings().setValue(QStringLiteral("zoomUI"), 2.0);
    initUiScale(&widget);
    EXPECT_DOUBLE_EQ(uiZoom(), 0.8);
}

TEST(UiScale, StoredZoomOnlyTakesPositiveNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("zoom.ini")), QSettings::IniFormat);
    EXPECT_DOUBLE_EQ(storedUiZoom(settings), 1.0);  // unset
    const struct {
        QVariant stored;
        double zoom;
    } cases[] = {
        {1.5, 1.5}, {QStringLiteral("0.8"), 0.8}, {0.0, 1.0}, {-2.0, 1.0},
        {QStringLiteral("big"), 1.0}, {std::nan(""), 1.0}, {HUGE_VAL, 1.0},
    };
    for (const auto& c : cases) {
        settings.setValue(QStringLiteral("zoomUI"), c.stored);
        EXPECT_DOUBLE_EQ(storedUiZoom(settings), c.zoom) << c.stored.toString().toStdString();
    }
}

TEST(UiScale, ForcedOffKeepsScaleOne)
{
    useOwnSettings("UiScaleForced", 1.5);
    setUiScaleForcedOff(true);
    QWidget widget;
    initUiScale(&widget);
    EXPECT_DOUBLE_EQ(uiZoom(), 1.0);
    EXPECT_DOUBLE_EQ(*uiScale(), 1.0);
    EXPECT_DOUBLE_EQ(uiFontScale(), 0.75);
    EXPECT_DOUBLE_EQ(uiFontPointSize(12), 9.0);
    EXPECT_DOUBLE_EQ(uiFontPointSize(-1), -1.0);
}

TEST(UiScale, SnapsToDevicePixels)
{
    struct Case {
        QPointF in;
        double ratio;
        QPointF out;
    };
    const Case cases[] = {
        {{10.3, 4.5}, 1, {9.5, 4.5}},
        {{10.3, 4.5}, 2, {10.0, 4.0}},
        {{-2.5, 0}, 1, {-3.5, -0.5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapToDevicePixelAt(c.in, c.ratio), c.out) << c.in.x() << "," << c.in.y() << " @" << c.ratio;

    // The recorded ratio of the offscreen screen is 1.
    QPointF p(10.3, 4.5);
    snapToDevicePixel(&p);
    EXPECT_EQ(p, QPointF(9.5, 4.5));
    double x = -2.5, y = 4.5;
    snapToDevicePixel(x, y);
    EXPECT_DOUBLE_EQ(x, -3.5);
    EXPECT_DOUBLE_EQ(y, 4.5);
}

TEST(UiScale, SnapsPathsInTheDeviceSpaceOfTheTransform)
{
    QPainterPath path;
    path.moveTo(10.3, 4.5);
    path.lineTo(1.2, 0.0);
    QPainterPath plain = path;
    snapPathToDevicePixels(plain, QTransform());
    EXPECT_EQ(QPointF(plain.elementAt(0)), QPointF(9.5, 4.5));
    EXPECT_EQ(QPointF(plain.elementAt(1)), QPointF(0.5, -0.5));

    // At a scale of 10, device (103, 45) snaps to (102.5, 44.5).
    QPainterPath scaled = path;
    snapPathToDevicePixels(scaled, QTransform::fromScale(10, 10));
    EXPECT_NEAR(scaled.elementAt(0).x, 10.25, 1e-12);
    EXPECT_NEAR(scaled.elementAt(0).y, 4.45, 1e-12);
}

TEST(UiScale, StyleSheetFontSizes)
{
    struct Case {
        const char* in;
        const char* out;
        bool changed;
    };
    const Case cases[] = {
        {"font-size: 12px;", "font-size: 9pt;", true},
        {"font-size: 10pt;", "font-size: 8pt;", true},  // 7.5 -> 7, raised to 8
        {"QLabel { color: red; }", "QLabel { color: red; }", false},
        {"font-size:16pt", "font-size:12pt", true},
        // A declaration closed by '}' ends there: the later rule keeps its
        // pixels and numbers.
        {"QLabel { font-size: 12px } QFrame { margin: 30px; }", "QLabel { font-size: 9pt } QFrame { margin: 30px; }",
         true},
        // Only the first number of the declaration is scaled.
        {"font-size: 20px 10px;", "font-size: 15pt 10px;", true},
        {"font-size: 12.5px;", "font-size: 9pt;", true},
        {"font-size: ; b { font-size: 24px; }", "font-size: ; b { font-size: 18pt; }", true},
    };
    for (const Case& c : cases) {
        bool changed = !c.changed;
        EXPECT_EQ(scaleStyleSheetFontSizes(QString::fromLatin1(c.in), 0.75, &changed), QString::fromLatin1(c.out))
            << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

TEST(UiScale, ScalesFontsButNotCombosAndOnlyRepolishesChangedSheets)
{
    useOwnSettings("UiScaleFonts", QVariant());
    QWidget holder;
    initUiScale(&holder);
    ASSERT_DOUBLE_EQ(uiFontScale(), 0.75);

    QLabel points;
    QFont f = points.font();
    f.setPointSizeF(9);
    points.setFont(f);
    scaleWidgetFont(&points, uiFontScale(), false);
    EXPECT_DOUBLE_EQ(points.font().pointSizeF(), 8.0);

    QLabel pixels;
    f = pixels.font();
    f.setPixelSize(14);
    pixels.setFont(f);
    scaleWidgetFont(&pixels, uiFontScale(), false);
    EXPECT_DOUBLE_EQ(pixels.font().pointSizeF(), 10.5);

    QComboBox combo;
    f = combo.font();
    f.setPointSizeF(20);
    combo.setFont(f);
    scaleWidgetFont(&combo, uiFontScale(), false);
    EXPECT_DOUBLE_EQ(combo.font().pointSizeF(), 20.0);
    QComboBox sheeted;
    sheeted.setStyleSheet(QStringLiteral("font-size: 12px;"));
    scaleWidgetFont(&sheeted, uiFontScale(), false);
    EXPECT_EQ(sheeted.styleSheet(), QStringLiteral("font-size: 9pt;"));

    // A sheet without "font-size" is left as it is: no new sheet, no
    // style change reaches the widget.
    QLabel plain;
    plain.setStyleSheet(QStringLiteral("color: red;"));
    StyleChanges changes;
    plain.installEventFilter(&changes);
    scaleStyleSheetFontSize(&plain);
    EXPECT_EQ(plain.styleSheet(), QStringLiteral("color: red;"));
    EXPECT_EQ(changes.count, 0);
    plain.setStyleSheet(QStringLiteral("color: red; font-size: 12px;"));
    changes.count = 0;
    scaleStyleSheetFontSize(&plain);
    EXPECT_EQ(plain.styleSheet(), QStringLiteral("color: red; font-size: 9pt;"));
    EXPECT_GT(changes.count, 0);

    // Recursion reaches the children.
    QWidget parent;
    auto* child = new QLabel(&parent);
    f = child->font();
    f.setPointSizeF(16);
    child->setFont(f);
    scaleWidgetFont(&parent, uiFontScale(), true);
    EXPECT_DOUBLE_EQ(child->font().pointSizeF(), 12.0);
}

TEST(UiScale, ScalesSizesGeometryLayoutAndIconSize)
{
    QWidget widget;
    widget.setMinimumSize(100, 20);
    widget.setGeometry(10, 20, 200, 100);
    auto* layout = new QHBoxLayout(&widget);
    layout->setContentsMargins(4, 8, 2, 0);
    layout->setSpacing(6);
    auto* button = new QToolButton(&widget);
    button->setIconSize(QSize(16, 16));
    layout->addWidget(button);

    scaleWidget(&widget, 1.25);
    EXPECT_EQ(widget.minimumSize(), QSize(125, 25));
    EXPECT_EQ(widget.maximumSize(), QSize(16777215, 16777215));
    EXPECT_EQ(widget.geometry(), QRect(13, 25, 250, 125));
    EXPECT_EQ(layout->contentsMargins(), QMargins(5, 10, 3, 0));
    EXPECT_EQ(layout->spacing(), 8);  // 7.5 rounds away from zero

    scaleWidget(button, 1.25);
    EXPECT_EQ(button->iconSize(), QSize(20, 20));

    // A dialog keeps its position and only takes the scaled size.
    QDialog dialog;
    dialog.setGeometry(30, 40, 100, 80);
    const QPoint at = dialog.pos();
    scaleWidget(&dialog, 1.5);
    EXPECT_EQ(dialog.size(), QSize(150, 120));
    EXPECT_EQ(dialog.pos(), at);

    // A factor of 1 changes nothing.
    QWidget same;
    same.setMinimumSize(33, 7);
    scaleWidget(&same, 1.0);
    EXPECT_EQ(same.minimumSize(), QSize(33, 7));
}

namespace {

class ScaledForm : public QWidget, public ScaleUiObj {
};

} // namespace

TEST(UiScale, ApplyAdaptsTreesDialogsFormsAndToolButtons)
{
    useOwnSettings("UiScaleApply", 1.25);
    QDialog dialog;
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowContextHelpButtonHint);
    dialog.setMinimumSize(100, 20);
    auto* layout = new QHBoxLayout(&dialog);
    auto* one = new QToolButton(&dialog);
    auto* two = new QToolButton(&dialog);
    auto* label = new QLabel(QStringLiteral("x"), &dialog);
    QFont f = label->font();
    f.setPointSizeF(16);
    label->setFont(f);
    layout->addWidget(one);
    layout->addWidget(two);
    layout->addWidget(label);

    applyUiScale(&dialog);
    ASSERT_TRUE(uiScaleInitialised());
    ASSERT_DOUBLE_EQ(*uiScale(), dialog.logicalDpiX() * 1.25 / 96);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    if (dialog.logicalDpiX() == 96) {
        EXPECT_EQ(dialog.minimumSize(), QSize(125, 25));
    }
    EXPECT_EQ(label->font().family(), QStringLiteral("MS Shell Dlg"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 16 * 0.9375);

    // Tool buttons share one flat style that keeps pressed icons in place.
    EXPECT_EQ(one->style(), two->style());
    EXPECT_EQ(one->style(), FlatToolButtonProxyStyle::shared());
    EXPECT_EQ(one->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal), 0);
    EXPECT_EQ(one->style()->pixelMetric(QStyle::PM_ButtonShiftVertical), 0);
    EXPECT_EQ(one->style()->pixelMetric(QStyle::PM_ButtonMargin),
              QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin));
    applyUiScale(&dialog);
    EXPECT_EQ(one->style(), FlatToolButtonProxyStyle::shared());

    // A form is adapted once, its children with it.
    ScaledForm form;
    auto* inner = new QLabel(&form);
    f = inner->font();
    f.setPointSizeF(20);
    inner->setFont(f);
    form.setMinimumSize(40, 40);
    applyUiScale(&form);
    const QSize once = form.minimumSize();
    const double innerOnce = inner->font().pointSizeF();
    EXPECT_TRUE(form.scaled);
    applyUiScale(&form);
    EXPECT_EQ(form.minimumSize(), once);
    EXPECT_DOUBLE_EQ(inner->font().pointSizeF(), innerOnce);
}

#include <QPixmap>
#include <QTest>

namespace {

// The left edge of the red icon in a rendering of the button.
int iconLeft(QToolButton& button)
{
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                return x;
    return -1;
}

} // namespace

// How far the icon moves when the button is pressed, on the given style.
int pressShift(QStyle* style)
{
    QPixmap red(12, 12);
    red.fill(Qt::red);
    QToolButton button;
    button.setIcon(QIcon(red));
    button.setIconSize(QSize(12, 12));
    button.resize(40, 40);
    if (style)
        button.setStyle(style);
    button.show();
    if (!QTest::qWaitForWindowExposed(&button))
        return -100;
    const int released = iconLeft(button);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    const int pressed = button.isDown() ? iconLeft(button) : -100;
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    return pressed - released;
}

TEST(UiScale, PressedToolButtonsKeepTheirIconInPlace)
{
    // A base style that shifts pressed buttons.
    QApplication::setStyle(QStringLiteral("Windows"));
    ASSERT_GT(QApplication::style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal), 0);
    EXPECT_GT(pressShift(nullptr), 0);
    EXPECT_EQ(pressShift(FlatToolButtonProxyStyle::shared()), 0);
}
