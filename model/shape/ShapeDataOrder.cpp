// Order, direction and comparison of the contours of shape data.

#include "model/contour/ContourGeometry.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include <QSet>

#include <cmath>

namespace {

double firstNodeManhattan(const bxContour& contour)
{
    return contour.first().position().manhattanLength();
}

// Largest area first; areas within one unit go by the first node nearer
// the origin; contours without nodes last.
bool descendingBefore(const bxContour& a, const bxContour& b)
{
    if (a.nodesCount() == 0)
        return false;
    if (b.nodesCount() == 0)
        return true;
    const double A = std::abs(contourSignedArea(a));
    const double B = std::abs(contourSignedArea(b));
    if (A - B >= 1)
        return true;
    if (std::abs(A - B) < 1)
        return firstNodeManhattan(a) < firstNodeManhattan(b);
    return false;
}

bool ascendingBefore(const bxContour& a, const bxContour& b)
{
    if (a.nodesCount() == 0)
        return false;
    if (b.nodesCount() == 0)
        return true;
    const double A = std::abs(contourSignedArea(a));
    const double B = std::abs(contourSignedArea(b));
    if (B - A >= 1)
        return true;
    if (std::abs(A - B) < 1)
        return firstNodeManhattan(a) > firstNodeManhattan(b);
    return false;
}

// A stable insertion sort: the comparisons are not transitive near the
// one-unit tolerance, and this sort never leaves the list because of it.
template <class Before>
void insertionSort(QList<bxContour>& list, Before before)
{
    for (int i = 1; i < list.size(); ++i) {
        const bxContour item = list.at(i);
        int j = i;
        while (j > 0 && before(item, list.at(j - 1))) {
            list[j] = list.at(j - 1);
            --j;
        }
        list[j] = item;
    }
}

bool sameSign(double a, double b)
{
    return (a >= 0) == (b >= 0);
}

} // namespace

void ShapeDataImpl::sortContours(bool descending)
{
    if (contours.size() < 2)
        return;
    if (descending)
        insertionSort(contours, descendingBefore);
    else
        insertionSort(contours, ascendingBefore);
    segments.clear();
    pathsValid = false;
}

bool ShapeDataImpl::arrangeContours()
{
    if (contours.size() >= 2)
        insertionSort(contours, descendingBefore);
    QSet<ObjectImpl*> reversed;
    for (const bxContour& contour : qAsConst(contours)) {
        if (contour.closed() && contourSignedArea(contour) < 0) {
            reverseContour(contour);
            reversed.insert(contour.impl());
        }
    }
    for (int i = 0; i + 1 < contours.size(); ++i) {
        const bxContour& outer = contours.at(i);
        const QRectF box = contourBoundingBox(outer);
        const double s = contourSignedArea(outer);
        for (int j = i + 1; j < contours.size(); ++j) {
            const bxContour& inner = contours.at(j);
            if (!inner.closed() || !box.contains(contourBoundingBox(inner)))
                continue;
            if (contourContains(outer, inner) && sameSign(s, contourSignedArea(inner))) {
                reverseContour(inner);
                if (reversed.contains(inner.impl()))
                    reversed.remove(inner.impl());
                else
                    reversed.insert(inner.impl());
            }
        }
    }
    segments.clear();
    pathsValid = false;
    return !reversed.isEmpty();
}

bool ShapeDataImpl::isEqualTo(const ShapeDataImpl& other, double tolerance, QPointF* offset) const
{
    if (sticker.isValid() && !sticker.isEqual(other.sticker))
        return false;
    if (isComposite() != other.isComposite() || shapeType != other.shapeType)
        return false;
    if (hasLiveBuilder()) {
        const int otherKind = other.builder.isValid() ? other.builder.type() : -1;
        if (builder.type() != otherKind)
            return false;
    }
    const QList<bxShape> mine = includesList();
    const QList<bxShape> theirs = other.includesList();
    if (mine.size() != theirs.size())
        return false;
    for (int i = 0; i < mine.size(); ++i)
        if (!mine.at(i).isEqualTo(theirs.at(i), tolerance))
            return false;
    if (contours.size() != other.contours.size())
        return false;
    const QRectF a = const_cast<ShapeDataImpl*>(this)->boundingBox();
    const QRectF b = const_cast<ShapeDataImpl&>(other).boundingBox();
    if (std::abs(a.width() - b.width()) > tolerance || std::abs(a.height() - b.height()) > tolerance)
        return false;
    const QPointF shift = b.bottomLeft() - a.bottomLeft();
    if (!offset && !shift.isNull())
        return false;
    for (int i = 0; i < contours.size(); ++i) {
        const QList<bxNode>& na = contours.at(i).nodes();
        const QList<bxNode>& nb = other.contours.at(i).nodes();
        if (na.size() != nb.size())
            return false;
        for (int k = 0; k < na.size(); ++k)
            if (!na.at(k).isEqualTo(nb.at(k), tolerance, shift))
                return false;
    }
    if (offset)
        *offset = shift;
    return true;
}
