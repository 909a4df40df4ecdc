// The glyph handle's metrics: advances with near-integer snapping, metric
// expressions routed to the active layer, the package's vertical values,
// side bearings (estimated ones among them) and the glyph's rectangles.

#include "model/glyph/Glyph.h"

#include "engine/fontinfo/SidebearingEstimate.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerKinds.h"
#include "model/package/Package.h"

#include <cmath>

namespace {

// The glyph's own expression of one side, or the active layer's when the
// glyph has an active layer.
void setSideExpression(GlyphImpl* g, QString GlyphImpl::*own, void (bxLayer::*ofLayer)(const QString&),
                       const QString& expression)
{
    if (!g)
        return;
    bxLayer active = g->activeLayer();
    if (active.isValid())
        (active.*ofLayer)(expression);
    else
        g->*own = expression;
}

void resetSideExpression(GlyphImpl* g, QString GlyphImpl::*own, void (bxLayer::*ofLayer)())
{
    if (!g)
        return;
    bxLayer active = g->activeLayer();
    if (active.isValid())
        (active.*ofLayer)();
    else if (!bxLayer::isNumericExpression(g->*own))
        (g->*own).clear();
}

} // namespace

double bxGlyph::advanceWidth() const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return 0;
    const bxLayer active = g->activeLayer();
    return active.isValid() ? active.advanceWidth() : g->advanceWidth();
}

void bxGlyph::setAdvanceWidth(double width) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setAdvanceWidth(width);
}

void bxGlyph::setAdvanceHeight(double height) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setAdvanceHeight(height);
}

double bxGlyph::rawAdvanceWidth() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->advanceWidth() : 0;
}

double bxGlyph::rawAdvanceHeight() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->advanceHeight() : 0;
}

void bxGlyph::setRawAdvanceWidth(double width) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    g->setRawAdvance(snapAdvance(width), g->advanceHeight());
    if (sx::Glyph* engine = g->sxGlyphPtr())
        engine->width = g->advanceWidth();
}

void bxGlyph::setRawAdvanceHeight(double height) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    g->setRawAdvance(g->advanceWidth(), snapAdvance(height));
    if (sx::Glyph* engine = g->sxGlyphPtr())
        engine->height = g->advanceHeight();
}

QPointF bxGlyph::rightMetric() const
{
    return QPointF(advanceWidth(), rawAdvanceHeight());
}

void bxGlyph::setRightMetric(const QPointF& p) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    g->setAdvanceWidth(snapAdvance(p.x()));
    setRawAdvanceHeight(p.y());
}

QPointF bxGlyph::leftMetric() const
{
    return QPointF(0, 0);
}

void bxGlyph::setLeftMetric(const QPointF&) const
{
    if (GlyphImpl* g = glyphImpl())
        g->createSxGlyph();
}

double bxGlyph::ascender() const
{
    return package().ascenderValue();
}

double bxGlyph::descender() const
{
    return package().descenderValue();
}

void bxGlyph::setAscender(double value) const
{
    bxPackage owner = package();
    if (owner.isNull())
        return;
    owner.setAscenderValue(value, true);
    const sx::FontFace* face = sxPackage();
    if (face && face->style)
        face->style->metrics.ascender = value;
}

void bxGlyph::setDescender(double value) const
{
    bxPackage owner = package();
    if (owner.isNull())
        return;
    owner.setDescenderValue(value, true);
    const sx::FontFace* face = sxPackage();
    if (face && face->style)
        face->style->metrics.descender = value;
}

QString bxGlyph::metricsLeft() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->metricsLeftExpression() : QString();
}

QString bxGlyph::metricsRight() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->metricsRightExpression() : QString();
}

QString bxGlyph::metricsWidth() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->metricsWidthExpression() : QString();
}

void bxGlyph::setMetricsLeft(const QString& expression) const
{
    setSideExpression(glyphImpl(), &GlyphImpl::metricsLeft, &bxLayer::setMetricsLeft, expression);
}

void bxGlyph::setMetricsRight(const QString& expression) const
{
    setSideExpression(glyphImpl(), &GlyphImpl::metricsRight, &bxLayer::setMetricsRight, expression);
}

void bxGlyph::setMetricsWidth(const QString& expression) const
{
    setSideExpression(glyphImpl(), &GlyphImpl::metricsWidth, &bxLayer::setMetricsWidth, expression);
}

QString bxGlyph::glyphMetricsLeft() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->metricsLeft : QString();
}

QString bxGlyph::glyphMetricsRight() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->metricsRight : QString();
}

QString bxGlyph::glyphMetricsWidth() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->metricsWidth : QString();
}

void bxGlyph::setGlyphMetricsLeft(const QString& expression) const
{
    if (GlyphImpl* g = glyphImpl())
        g->metricsLeft = expression;
}

void bxGlyph::setGlyphMetricsRight(const QString& expression) const
{
    if (GlyphImpl* g = glyphImpl())
        g->metricsRight = expression;
}

void bxGlyph::setGlyphMetricsWidth(const QString& expression) const
{
    if (GlyphImpl* g = glyphImpl())
        g->metricsWidth = expression;
}

void bxGlyph::resetMetricsLeft() const
{
    resetSideExpression(glyphImpl(), &GlyphImpl::metricsLeft, &bxLayer::resetMetricsLeft);
}

void bxGlyph::resetMetricsRight() const
{
    resetSideExpression(glyphImpl(), &GlyphImpl::metricsRight, &bxLayer::resetMetricsRight);
}

void bxGlyph::resetMetricsWidth() const
{
    resetSideExpression(glyphImpl(), &GlyphImpl::metricsWidth, &bxLayer::resetMetricsWidth);
}

void bxGlyph::refreshLeftMetric(const QTransform& tx) const
{
    if (GlyphImpl* g = glyphImpl())
        g->refreshLeftMetric(tx);
}

void bxGlyph::refreshRightMetric(const QTransform& tx) const
{
    if (GlyphImpl* g = glyphImpl())
        g->refreshRightMetric(tx);
}

double bxGlyph::getLSB(const QTransform& tx) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->getLSB(tx) : 0;
}

double bxGlyph::getRSB(const QTransform& tx) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->getRSB(tx) : 0;
}

void bxGlyph::getSB(double& left, double& right, const QTransform& tx) const
{
    left = right = 0;
    if (GlyphImpl* g = glyphImpl())
        g->getSB(left, right, tx);
}

bool bxGlyph::setLSB(double value, bool moveGuidelines, const QTransform& tx) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->setLSB(value, moveGuidelines, false, tx);
}

bool bxGlyph::setRSB(double value, const QTransform& tx) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->setRSB(value, false, tx);
}

bool bxGlyph::setSB(double left, double right, bool moveGuidelines, bool allLayers, const QTransform& tx) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->setSB(left, right, moveGuidelines, allLayers, tx);
}

bool bxGlyph::updateSidebearings(bool notify) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->updateSidebearings(notify);
}

void bxGlyph::autoSidebearings() const
{
    GlyphImpl* g = glyphImpl();
    if (!g || !g->sxGlyphPtr() || !g->sxPackage())
        return;
    double left = 0;
    double right = 0;
    double advance = advanceWidth();
    sx::ScanConverter converter;
    const sx::SpacingOptions options;  // 0.05, 0.05, 0, 0.55
    sx::Glyph* engine = g->sxGlyph(true);
    if (!sx::estimateSidebearings(converter, left, right, advance, engine, g->sxPackage(), options)) {
        left = right = 0.15 * g->inkBox().width();
    }
    g->setSB(left, right, true, true);
}

std::optional<double> bxGlyph::measurementLine() const
{
    const bxPackage owner = package();
    if (owner.isNull())
        return std::nullopt;
    return owner.measurementValue();
}

double bxGlyph::italicSlant(double& caretOffset) const
{
    caretOffset = 0;
    const bxPackage owner = package();
    if (owner.isNull())
        return 0;
    caretOffset = owner.caretOffsetValue();
    return std::tan(owner.italicAngleValue() * M_PI / 180.0);
}

QRectF bxGlyph::metricsRect() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->metricsRect() : QRectF();
}

QRectF bxGlyph::glyphRect() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->glyphRect() : QRectF();
}

QRectF bxGlyph::bodyRect() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->bodyRect() : QRectF();
}

QRectF bxGlyph::boundingBox() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->boundingBox() : QRectF();
}

QRectF bxGlyph::layersBox() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->layersBox() : QRectF();
}

QRectF bxGlyph::inkBox(const QTransform& tx) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->inkBox(tx) : QRectF();
}

void bxGlyph::resetInkBox() const
{
    if (GlyphImpl* g = glyphImpl())
        g->resetInkBox();
}

std::optional<double> bxGlyph::findVerticalGuideline(const QString& name) const
{
    GlyphImpl* g = glyphImpl();
    double x = 0;
    if (g && g->findVerticalGuideline(name, x))
        return x;
    return std::nullopt;
}
