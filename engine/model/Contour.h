#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/model/Node.h"

namespace sx {

struct Matrix;
class Transfer;

// One contour of a shape. Contours are closed unless marked open.
struct Contour {
    std::string name;
    bool open = false;
    std::list<Node> nodes;
    uint64_t contourValue = 0; // carried with the contour, not interpreted here

    // Maps every node position through the matrix; nothing for the identity.
    Contour& transform(const Matrix& matrix);
    Contour transformed(const Matrix& matrix) const;

    // Feeds the contour to a transfer as moveTo / lineTo / quadTo / curveTo
    // calls; answers the transfer's endContour, or false when it refused the
    // contour in beginContour.
    bool applyTransfer(Transfer& transfer) const;
};

} // namespace sx
