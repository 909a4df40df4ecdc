#include "engine/model/Contour.h"

#include "engine/model/Matrix.h"

namespace sx {

Contour& Contour::transform(const Matrix& matrix)
{
    if (matrix.isIdentity())
        return *this;
    for (Node& node : nodes)
        node.point.transform(matrix);
    return *this;
}

Contour Contour::transformed(const Matrix& matrix) const
{
    Contour copy(*this);
    copy.transform(matrix);
    return copy;
}

} // namespace sx
