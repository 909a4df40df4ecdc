// Order, direction and comparison of the contours of shape data.

#include "model/contour/ContourGeometry.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include <QSet>
#include <QVector>

#include <cmath>

namespace {

// The sort keys of a contour, taken once per sort: its absolute area and
// the Manhattan length of its first node.
struct OrderKey {
    bool hasNodes = false;
    double area = 0;
    double manhattan = 0;
};

OrderKey orderKey(const bxContour& contour)
{
    OrderKey key;
    key.hasNodes = contour.nodesCount() > 0;
    if (key.hasNodes) {
        key.area = std::abs(contourSignedArea(contour));
        key.manhattan = contour.first().position().manhattanLength();
    }
    return key;
}

// Largest area first; areas within one unit go by the first node nearer
// the origin; contours without nodes last.
bool descendingBefore(const OrderKey& a, const OrderKey& b)
{
    if (!a.hasNodes)
        return false;
    if (!b.hasNodes)
        return true;
    if (a.area - b.area >= 1)
        return true;
    if (std::abs(a.area - b.area) < 1)
        return a.manhattan < b.manhattan;
    return false;
}

bool ascendingBefore(const OrderKey& a, const OrderKey& b)
{
    if (!a.hasNodes)
        return false;
    if (!b.hasNodes)
        return true;
    if (b.area - a.area >= 1)
        return true;
    if (std::abs(a.area - b.area) < 1)
        return a.manhattan > b.manhattan;
    return false;
}

// A stable insertion sort: the comparisons are not transitive near the
// one-unit tolerance, and this sort never leaves the list because of it.
template <class Before>
void insertionSort(QList<bxContour>& list, Before before)
{
    QVector<OrderKey> keys;
    keys.reserve(list.size());
    for (const bxContour& contour : qAsConst(list))
        keys.append(orderKey(contour));
    for (int i = 1; i < list.size(); ++i) {
        const bxContour item = list.at(i);
        const OrderKey key = keys.at(i);
        int j = i;
        while (j > 0 && before(key, keys.at(j - 1))) {
            list[j] = list.at(j - 1);
            keys[j] = keys.at(j - 1);
            --j;
        }
        list[j] = item;
        keys[j] = key;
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
