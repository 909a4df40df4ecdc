#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"

#include <cmath>

namespace {

bool isWhole(double v)
{
    return v == std::trunc(v);
}

// The node at the integer part of a node-index parameter (wrapped on a
// closed contour), or the node inserted at the contour parameter t.
bxNode cutAt(bxContour& contour, double t, double exT)
{
    if (isWhole(t))
        return contour.at(int(std::floor(exT)));
    return contour.insertNodeTo(t);
}

} // namespace

bxObject ContourImpl::clone()
{
    unpackNodes();
    auto* copy = new ContourImpl;
    bxContour result(copy);
    for (const bxNode& node : qAsConst(nodes))
        copy->appendNode(bxNode(node.clone()));
    copy->closed = closed;
    return result;
}

bxContour bxContour::cloneTransformed(const QTransform& tx) const
{
    if (isNull() || !contourImpl())
        return bxContour();
    bxContour result = create();
    for (const bxNode& node : nodes())
        result.add(node.cloneMapped(tx));
    result.setClosed(closed(), true);
    return result;
}

bxContour bxContour::cloneMapped(const QTransform& tx, double exT0, double exT1) const
{
    if (isNull() || !contourImpl() || !std::isfinite(exT0) || !std::isfinite(exT1))
        return bxContour();
    bxContour copy(clone());
    double t0 = convertExToT(copy, exT0);
    double t1 = convertExToT(copy, exT1);
    // An empty piece has no nodes to cut out.
    if (t0 == t1)
        return bxContour();
    bxNode start;
    bxNode end;
    if (t0 < t1) {
        end = cutAt(copy, t1, exT1);
        // Cutting at t1 halved t0's segment when both lie in it.
        const double k = std::trunc(t0);
        if (k == std::trunc(t1))
            t0 = k + (t0 - k) / (t1 - k);
        start = cutAt(copy, t0, exT0);
    } else {
        start = cutAt(copy, t0, exT0);
        const double k = std::trunc(t1);
        if (k == std::trunc(t0))
            t1 = k + (t1 - k) / (t0 - k);
        end = cutAt(copy, t1, exT1);
    }
    if (start.isNull() || end.isNull())
        return bxContour();
    const QList<bxNode>& all = copy.nodes();
    const int f = start.index();
    const int g = end.index();
    if (f < 0 || g < 0 || f >= all.size() || g >= all.size())
        return bxContour();
    QList<bxNode> pieceNodes;
    if (f < g) {
        pieceNodes = all.mid(f, g - f + 1);
    } else {
        pieceNodes = all.mid(f);
        pieceNodes += all.mid(0, g + 1);
    }
    const bxContour piece = create(pieceNodes, false);
    return piece.cloneTransformed(tx);
}

bxContour bxContour::cloneMappedByT(const QTransform& tx, double t0, double t1) const
{
    if (isNull() || !contourImpl())
        return bxContour();
    return cloneMapped(tx, convertTtoEx(*this, t0), convertTtoEx(*this, t1));
}

bool bxContour::clonePieces(const QTransform& tx, const QVector<double>& params, QList<bxContour>& out) const
{
    for (int i = 0; i + 1 < params.size(); i += 2) {
        const bxContour piece = cloneMappedByT(tx, params.at(i), params.at(i + 1));
        if (!piece.isNull() && piece.isComplete())
            out.append(piece);
    }
    return !out.isEmpty();
}
