#pragma once

// The user-interface scale: one zoom ("zoomUI") for the whole interface.
//
// initUiScale computes, once per run, the pixel scale (logical DPI / 96 x
// zoom) and the font scale (zoom x 0.75, points per pixel at 96 DPI) and
// records the device pixel ratio. Until then every value reads 1.0.
// applyUiScale adapts a freshly built widget tree: every dialog, panel and
// window constructor calls it on itself after building its widgets.
//
// When the start-up hands a zoom of 1 or more to Qt's own scaling
// ("QT_SCALE_FACTOR") it sets uiScaleForcedOff, and this module then only
// applies zooms below 1.

#include <QPointF>
#include <QProxyStyle>

class QPainterPath;
class QSettings;
class QTransform;
class QWidget;

// Written by the program entry before the application object exists.
bool uiScaleForcedOff();
void setUiScaleForcedOff(bool forcedOff);

// The values computed from a logical DPI, a zoom and the forced-off flag.
struct UiScaleValues {
    double zoom = 1.0;
    double scale = 1.0;
    double pointFactor = 1.0;
    double fontScale = 1.0;
};
UiScaleValues computeUiScale(double logicalDpi, double zoom, bool forcedOff);

// The interface zoom kept under "zoomUI" in the settings store; a value
// that is no positive finite number counts as unset (1.0). The one reader of
// the key: the start-up and initUiScale both ask it.
double storedUiZoom(const QSettings& settings);

// Reads the stored zoom from the application's settings store and the
// screen of the widget; nothing when done already or for a null widget.
void initUiScale(QWidget* widget);
bool uiScaleInitialised();

// The address of the pixel scale; callers read the value through it.
const double* uiScale();
double uiZoom();
double uiFontScale();
double uiPointFactor();
double uiDevicePixelRatio();

// size x font scale; a negative size (unset) is returned as it is.
double uiFontPointSize(const double& size);

// Each coordinate c becomes nearest(c x ratio) / ratio - 0.5, with halves
// rounded away from zero; the ratio is the recorded device pixel ratio.
QPointF snapToDevicePixel(const QPointF& point);
QPointF snapToDevicePixelAt(const QPointF& point, double ratio);
void snapToDevicePixel(QPointF* point);
void snapToDevicePixel(double& x, double& y);
// Snaps every element of the path in the device space of the transform.
void snapPathToDevicePixels(QPainterPath& path, const QTransform& transform);

// Sizes below 10000, geometry, layout margins and spacings and the
// "iconSize" property times the factor; nothing for a factor of 1.
void scaleWidget(QWidget* widget, const double& factor);
// The style sheet's font sizes and the widget's font (combo boxes keep
// theirs), on the children too when recursive. Every font is scaled by the
// font scale; the factor is handed on only.
void scaleWidgetFont(QWidget* widget, double factor, const bool& recursive);
// Rewrites the "font-size" declarations of the widget's style sheet and
// re-polishes the widget when anything changed.
void scaleStyleSheetFontSize(QWidget* widget);
// The rewrite of scaleStyleSheetFontSize on a text: in each "font-size"
// declaration (up to its ';' or '}') the first number becomes
// int(number x fontScale), at least 8, and a "px" unit right after it "pt".
QString scaleStyleSheetFontSizes(const QString& sheet, double fontScale, bool* changed = nullptr);
// Adapts a widget and its whole subtree.
void applyUiScale(QWidget* widget);

// Forms that derive from it are adapted by applyUiScale only once.
class ScaleUiObj {
public:
    virtual ~ScaleUiObj() = default;
    bool scaled = false;
};

// Wraps the application style so that a pressed tool button does not shift
// its icon. One shared instance serves every tool button.
class FlatToolButtonProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    FlatToolButtonProxyStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The shared instance, made on first use and owned by the application.
    static FlatToolButtonProxyStyle* shared();
};
