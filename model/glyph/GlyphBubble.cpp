// The spacing bubble: a locked, half-transparent layer "Bubble" holding a
// smooth outline around the active layer's outline, widened to the left and
// right by a margin, for the canvas command that shows spacing bubbles.

#include "model/glyph/Glyph.h"

#include "engine/curves/ApproxPath.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Heights at which the outline is measured, from the bottom of the line
// to its top.
constexpr int kHeightSteps = 100;
// How far the bubble may reach beyond the origin and the advance.
constexpr double kOvershoot = 10.0;
const QColor kBubbleBrush(0, 100, 200, 100);

// The closed polygon fitted with cubic segments: the on-curve nodes are
// points of the polygon, the segments stay within the fitter's tolerance.
sx::Contour smoothContour(const std::vector<sx::Point>& polygon)
{
    sx::Contour contour;
    sx::ApproxPath fitter;
    fitter.init(contour);
    fitter.start(polygon.front());
    for (size_t i = 1; i < polygon.size(); ++i)
        fitter.addPoint(polygon[i], false);
    fitter.addPoint(polygon.front(), true);
    contour.removeClosingDuplicate(true);
    return contour;
}

} // namespace

bool bxGlyph::addBubbleLayer(double margin) const
{
    GlyphImpl* g = glyphImpl();
    if (!g || !std::isfinite(margin))
        return false;
    const bxPackage package = g->package();
    const bxLayer active = g->activeLayer();
    if (package.isNull() || active.isNull())
        return false;

    sx::Layer outline;
    active.fillSxData(outline, false, false, false);
    const sx::Rect box = outline.boundingBox(sx::GlyphsR(), sx::Matrix(), true);
    double xMin = 0, xMax = 0, width = 0;
    if (box.isValid()) {
        xMin = box.xMin;
        xMax = box.xMax;
        width = xMax - xMin;
    }

    const double gap = package.lineGapValue();
    const double low = package.descenderValue() - 0.5 * gap;
    const double high = std::max(package.ascenderValue(), package.capsHeightValue()) + 0.5 * gap;
    const double step = (high - low) / kHeightSteps;
    const double advance = advanceWidth();
    std::vector<sx::Point> left, right;
    for (int k = 0; k < kHeightSteps && step > 0; ++k) {
        const double y = low + k * step;
        double xl = 0, xr = 0;
        if (!outline.intersectLine(y, xl, xr))
            continue;
        left.emplace_back(std::min(xMin + width / 3, std::max(-kOvershoot, xl - margin)), y);
        right.emplace_back(std::max(xMax - width / 3, std::min(advance + kOvershoot, xr + margin)), y);
    }
    // No height meets the outline: there is nothing to surround.
    if (left.empty())
        return false;

    std::vector<sx::Point> polygon = left;
    polygon.insert(polygon.end(), right.rbegin(), right.rend());
    sx::Shape engineShape;
    engineShape.contours.push_back(smoothContour(polygon));

    bxLayer bubble = bxLayer::create(QStringLiteral("Bubble"));
    bubble.setLocked(true);
    bxShape shape = bxShape::create(engineShape);
    shape.setBrush(QBrush(kBubbleBrush));
    bubble.layerImpl()->addShape(shape);
    bubble.setOpacity(0.5);
    addLayer(bubble, true, false, true);
    return true;
}
