#pragma once

#include <cstdint>
#include <iosfwd>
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

    // The contour order of Shape::sortContours: contours with nodes first,
    // closed before open, positive area before negative, then by the
    // position of the node box's centre (above the baseline before below,
    // each by distance from it; centres less than 200 apart in y from left
    // to right).
    bool sortsBefore(const Contour& other) const;

    // "<contour" with open, name and count, one "<node" line per node,
    // "</contour>"; " />" alone without nodes.
    std::ostream& writeXml(std::ostream& out) const;
};

} // namespace sx
