// The process-wide scale values and the device-pixel snapping.

#include "ui/docking/UiScale.h"

#include "engine/curves/Numerics.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QSettings>
#include <QTransform>
#include <QWidget>

#include <cmath>

namespace {

struct UiScaleState {
    bool initialised = false;
    bool forcedOff = false;
    UiScaleValues values;
    double devicePixelRatio = 1.0;
};

UiScaleState& state()
{
    static UiScaleState s;
    return s;
}

double snapCoordinate(double c, double ratio)
{
    return sx::roundedHalfAway(c * ratio) / ratio - 0.5;
}

} // namespace

bool uiScaleForcedOff()
{
    return state().forcedOff;
}

void setUiScaleForcedOff(bool forcedOff)
{
    state().forcedOff = forcedOff;
}

UiScaleValues computeUiScale(double logicalDpi, double zoom, bool forcedOff)
{
    UiScaleValues v;
    v.pointFactor = 0.75;
    v.zoom = forcedOff ? 1.0 : zoom;
    v.scale = forcedOff ? 1.0 : logicalDpi * v.zoom / 96.0;
    v.fontScale = v.zoom * 0.75;
    return v;
}

double storedUiZoom(const QSettings& settings)
{
    bool ok = false;
    const double zoom = settings.value(QStringLiteral("zoomUI"), 1.0).toDouble(&ok);
    return ok && std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

void initUiScale(QWidget* widget)
{
    UiScaleState& s = state();
    if (s.initialised || !widget)
        return;
    s.initialised = true;
    s.devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    s.values = computeUiScale(widget->logicalDpiX(), storedUiZoom(QSettings()), s.forcedOff);
}

bool uiScaleInitialised()
{
    return state().initialised;
}

const double* uiScale()
{
    return &state().values.scale;
}

double uiZoom()
{
    return state().values.zoom;
}

double uiFontScale()
{
    return state().values.fontScale;
}

double uiPointFactor()
{
    return state().values.pointFactor;
}

double uiDevicePixelRatio()
{
    return state().devicePixelRatio;
}

double uiFontPointSize(const double& size)
{
    return size < 0 ? size : size * uiFontScale();
}

QPointF snapToDevicePixelAt(const QPointF& point, double ratio)
{
    return QPointF(snapCoordinate(point.x(), ratio), snapCoordinate(point.y(), ratio));
}

QPointF snapToDevicePixel(const QPointF& point)
{
    return snapToDevicePixelAt(point, uiDevicePixelRatio());
}

void snapToDevicePixel(QPointF* point)
{
    if (point)
        *point = snapToDevicePixel(*point);
}

void snapToDevicePixel(double& x, double& y)
{
    const QPointF p = snapToDevicePixel(QPointF(x, y));
    x = p.x();
    y = p.y();
}

void snapPathToDevicePixels(QPainterPath& path, const QTransform& transform)
{
    const bool identity = transform.type() == QTransform::TxNone;
    bool invertible = true;
    const QTransform back = identity ? QTransform() : transform.inverted(&invertible);
    if (!invertible)
        return;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        QPointF p(e.x, e.y);
        p = identity ? snapToDevicePixel(p) : back.map(snapToDevicePixel(transform.map(p)));
        path.setElementPositionAt(i, p.x(), p.y());
    }
}
