#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/model/Node.h"

namespace sx {

struct Matrix;

// One contour of a shape. Contours are closed unless marked open.
struct Contour {
    std::string name;
    bool open = false;
    std::list<Node> nodes;
    uint64_t contourValue = 0; // carried with the contour, not interpreted here

    // Maps every node position through the matrix; nothing for the identity.
    Contour& transform(const Matrix& matrix);
    Contour transformed(const Matrix& matrix) const;
};

} // namespace sx
