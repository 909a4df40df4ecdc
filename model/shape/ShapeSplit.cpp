#include "model/contour/ContourSegments.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include <algorithm>
#include <cmath>

namespace {

// Crossings closer than this in contour parameter cut out no piece.
constexpr double kSameParameter = 1e-9;

} // namespace

bool ShapeImpl::splitContour(const bxContour& contour, const QTransform& tx, QList<bxContour>& inside,
                             QList<bxContour>* outside)
{
    if (contour.isNull() || !contour.contourImpl() || contour.nodesCount() < 2)
        return true;
    const QTransform placement = matrix();
    QList<double> params;
    if (dataPtr) {
        dataPtr->ensurePaths();
        for (const bxContour& own : qAsConst(dataPtr->contours))
            contour.mergeTransformed(tx, own, placement, nullptr, &params, nullptr);
    }
    params.append(contour.paramT0());
    params.append(contour.paramT1());
    std::sort(params.begin(), params.end());
    params.erase(std::unique(params.begin(), params.end(),
                             [](double a, double b) { return std::fabs(a - b) <= kSameParameter; }),
                 params.end());

    // The closed path is in the data's own coordinates while the pieces are
    // placed by the matrix, so a piece's middle is taken back into them.
    bool invertible = false;
    const QTransform back = placement.inverted(&invertible);
    const QPainterPath* outline = dataPtr ? &dataPtr->closedPath : nullptr;
    const QPainterPath placedOutline =
        outline && !invertible ? placement.map(*outline) : QPainterPath();

    for (int i = 0; i + 1 < params.size(); ++i) {
        const double t0 = params.at(i), t1 = params.at(i + 1);
        const QPointF middle = tx.map(calculate(contour, (t0 + t1) / 2));
        bool in = false;
        if (outline)
            in = invertible ? outline->contains(back.map(middle)) : placedOutline.contains(middle);
        if (!in && !outside)
            continue;
        const bxContour piece = contour.cloneMappedByT(tx, t0, t1);
        if (piece.isNull() || !piece.isComplete())
            continue;
        (in ? inside : *outside).append(piece);
    }
    return true;
}

bool bxShape::cutContour(const bxContour& cutter, const QTransform& tx, QList<bxContour>& inner,
                         QList<bxContour>& outer) const
{
    ShapeImpl* impl = isNull() ? nullptr : shapeImpl();
    return impl && impl->splitContour(cutter, tx, inner, &outer);
}
