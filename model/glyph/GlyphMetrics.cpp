// Glyph metrics over its layers: side bearings of a group of layers, the
// advances, the plain-number metric expressions and the glyph rectangles.

#include "model/glyph/GlyphImpl.h"

#include "engine/model/glyph/Glyph.h"
#include "model/core/Model.h"
#include "model/layer/LayerKinds.h"
#include "model/package/Package.h"

#include <cmath>

namespace {

QString roundedExpression(double value)
{
    return QStringLiteral("=%1").arg(qint64(std::round(value)));
}

} // namespace

QList<bxLayer> GlyphImpl::metricsLayers(bool all)
{
    if (all)
        return m_layers;
    m_metricsLayers.clear();
    const bxLayer active = activeLayer();
    if (active.isValid()) {
        m_metricsLayers << active;
        for (const bxLayer& companion : {active.getMaskLayer(false), active.getImgLayer(false)}) {
            if (companion.isValid())
                m_metricsLayers << companion;
        }
    }
    return m_metricsLayers;
}

double GlyphImpl::getLSB(const QTransform& tx)
{
    syncSxData();
    const bxLayer active = activeLayer();
    return active.isValid() ? active.getLSB(tx) : 0;
}

double GlyphImpl::getRSB(const QTransform& tx)
{
    // The same synchronisation step as the left side: a glyph whose engine
    // data is still pending would otherwise answer 0.
    syncSxData();
    const bxLayer active = activeLayer();
    return active.isValid() ? active.getRSB(tx) : 0;
}

void GlyphImpl::getSB(double& left, double& right, const QTransform& tx)
{
    syncSxData();
    left = right = 0;
    const bxLayer active = activeLayer();
    if (active.isValid())
        active.getSidebearings(left, right, tx);
}

bool GlyphImpl::setSB(double left, double right, bool moveGuides, bool allLayers, const QTransform& tx)
{
    const QList<bxLayer> group = metricsLayers(allLayers);
    if (group.isEmpty())
        return false;
    double l0 = 0;
    double r0 = 0;
    group.first().getSidebearings(l0, r0, tx);
    const double dl = left - l0;
    const double dr = right - r0;
    if (std::abs(dl) <= 1e-6 && std::abs(dr) <= 1e-6)
        return false;
    bool changedAny = false;
    for (bxLayer layer : group) {
        double li = 0;
        double ri = 0;
        layer.getSidebearings(li, ri, tx);
        changedAny |= layer.setSidebearings(li + dl, ri + dr, moveGuides, tx);
    }
    if (m_sxGlyph) {
        const bxLayer active = activeLayer();
        m_sxGlyph->setWidth(active.isValid() ? active.advanceWidth() : m_advanceWidth);
    }
    return changedAny;
}

bool GlyphImpl::setLSB(double value, bool moveGuides, bool allLayers, const QTransform& tx)
{
    const QList<bxLayer> group = metricsLayers(allLayers);
    if (group.isEmpty())
        return false;
    const double d = value - group.first().getLSB(tx);
    if (std::abs(d) <= 1e-6)
        return false;
    bool changedAny = false;
    for (bxLayer layer : group)
        changedAny |= layer.setLSB(layer.getLSB(tx) + d, moveGuides, tx);
    if (m_sxGlyph) {
        const bxLayer active = activeLayer();
        m_sxGlyph->setWidth(active.isValid() ? active.advanceWidth() : m_advanceWidth);
    }
    return changedAny;
}

bool GlyphImpl::setRSB(double value, bool allLayers, const QTransform& tx)
{
    const QList<bxLayer> group = metricsLayers(allLayers);
    if (group.isEmpty())
        return false;
    const double d = value - group.first().getRSB(tx);
    if (std::abs(d) <= 1e-6)
        return false;
    bool changedAny = false;
    for (bxLayer layer : group)
        changedAny |= layer.setRSB(layer.getRSB(tx) + d, tx);
    if (m_sxGlyph) {
        const bxLayer active = activeLayer();
        m_sxGlyph->setWidth(active.isValid() ? active.advanceWidth() : m_advanceWidth);
    }
    return changedAny;
}

void GlyphImpl::setAdvanceHeight(double height)
{
    const bxLayer active = activeLayer();
    if (active.isValid()) {
        for (bxLayer layer : {active, active.getMaskLayer(false), active.getImgLayer(false)}) {
            if (layer.isValid())
                layer.setAdvanceHeight(height);
        }
    } else {
        m_advanceHeight = snapAdvance(height);
    }
    if (m_sxGlyph)
        m_sxGlyph->setHeight(height);
}

QString GlyphImpl::metricsLeftExpression()
{
    const bxLayer active = activeLayer();
    return active.isValid() ? active.metricsLeft() : metricsLeft;
}

QString GlyphImpl::metricsRightExpression()
{
    const bxLayer active = activeLayer();
    return active.isValid() ? active.metricsRight() : metricsRight;
}

QString GlyphImpl::metricsWidthExpression()
{
    const bxLayer active = activeLayer();
    return active.isValid() ? active.metricsWidth() : metricsWidth;
}

bool GlyphImpl::updateSidebearings(bool notify)
{
    // The slanted measure of italic fonts waits for the package's italic
    // angle; the upright measure stands for it.
    const QTransform tx;
    bool result = false;
    double value = 0;
    if (bxLayer::numericMetricValue(metricsLeftExpression(), value))
        result = setLSB(value, true, false, tx);
    if (bxLayer::numericMetricValue(metricsRightExpression(), value))
        result = setRSB(value, false, tx) || result;
    if (bxLayer::numericMetricValue(metricsWidthExpression(), value)) {
        setAdvanceWidth(value);
        if (notify)
            bxModel::notifyGlyphChanged(m_sxGlyphId);
        return true;
    }
    if (result && notify)
        bxModel::notifyGlyphChanged(m_sxGlyphId);
    return result;
}

void GlyphImpl::refreshLeftMetric(const QTransform& tx)
{
    refreshSideMetric(true, tx);
}

void GlyphImpl::refreshRightMetric(const QTransform& tx)
{
    refreshSideMetric(false, tx);
}

void GlyphImpl::refreshSideMetric(bool left, const QTransform& tx)
{
    bxLayer active = activeLayer();
    QString& own = left ? metricsLeft : metricsRight;
    const QString current = left ? metricsLeftExpression() : metricsRightExpression();
    if (bxLayer::isNumericExpression(current)) {
        const QString expression = roundedExpression(left ? getLSB(tx) : getRSB(tx));
        if (!active.isValid())
            own = expression;
        else if (left)
            active.setMetricsLeft(expression);
        else
            active.setMetricsRight(expression);
    } else if (active.isValid()) {
        if (left)
            active.resetMetricsLeft();
        else
            active.resetMetricsRight();
    } else if (!bxLayer::isNumericExpression(own)) {
        own.clear();
    }
}

QRectF GlyphImpl::boundingBox()
{
    QRectF box = bodyRect();
    const bxLayer active = activeLayer();
    if (active.isValid()) {
        for (const bxGuideLine& guide : active.guidelines()) {
            if (guide.isValid())
                box |= QRectF(guide.centerPoint(), guide.vectorPoint()).normalized();
        }
    }
    m_boundingBox = box;
    return box;
}

QRectF GlyphImpl::glyphRect()
{
    QRectF box = boundingBox();
    if (m_sxPackage) {
        const bxLayer active = activeLayer();
        const double w = active.isValid() ? active.advanceWidth() : m_advanceWidth;
        box |= QRectF(QPointF(0, box.top()), QPointF(w, box.bottom()));
    }
    return box;
}

QRectF GlyphImpl::metricsRect()
{
    if (!m_sxPackage)
        return QRectF();
    const bxPackage owner = bxPackage::registered(m_sxPackage);
    PackageImpl* p = owner.packageImpl();
    PackageMaster* master = p ? p->currentMaster() : nullptr;
    const double a = master ? master->ascender : 750;
    const double d = master ? master->descender : -250;
    const double g = master ? master->lineGap : 0;
    const bxLayer active = activeLayer();
    const double w = active.isValid() ? active.advanceWidth() : m_advanceWidth;
    const double top = d - g * 0.5;
    return QRectF(0, top, w, (a + g * 0.5) - top);
}

bool GlyphImpl::findVerticalGuideline(const QString& name, double& x)
{
    const bxLayer active = activeLayer();
    if (name.isEmpty() || !active.isValid())
        return false;
    for (const bxGuideLine& guide : active.guidelines()) {
        if (guide.isValid() && guide.style() == gsGlyphGuideline && guide.isVertical() && guide.name() == name) {
            x = guide.centerPoint().x();
            return true;
        }
    }
    return false;
}

bool GlyphImpl::applyTransform(const QTransform& t)
{
    for (bxLayer layer : m_layers)
        layer.applyTransform(t);
    const bool axisAligned = t.m21() == 0 && t.m12() == 0;
    if (m_advanceWidth != 0 && axisAligned) {
        m_advanceWidth = snapAdvance(t.map(QPointF(m_advanceWidth, 0)).x());
        if (m_sxGlyph)
            m_sxGlyph->setWidth(m_advanceWidth);
    }
    if (m_advanceHeight != 0 && axisAligned) {
        m_advanceHeight = snapAdvance(t.map(QPointF(0, m_advanceHeight)).y());
        if (m_sxGlyph)
            m_sxGlyph->setHeight(m_advanceHeight);
    }
    return updateSidebearings(false);
}

int GlyphImpl::nodesCount()
{
    const bxLayer active = activeLayer();
    return active.isValid() ? active.nodesCount() : 0;
}
