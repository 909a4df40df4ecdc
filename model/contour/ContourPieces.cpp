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

// Cuts at the later parameter first. That cut splits its segment, so an
// earlier parameter in the same segment is rescaled onto the part left.
void cutLaterFirst(bxContour& contour, double tLate, double exLate, bxNode& late, double tEarly, double exEarly,
                   bxNode& early)
{
    late = cutAt(contour, tLate, exLate);
    const double k = std::trunc(tEarly);
    if (k == std::trunc(tLate))
        tEarly = k + (tEarly - k) / (tLate - k);
    early = cutAt(contour, tEarly, exEarly);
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
    if (t0 < t1)
        cutLaterFirst(copy, t1, exT1, end, t0, exT0, start);
    else
        cutLaterFirst(copy, t0, exT0, start, t1, exT1, end);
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
