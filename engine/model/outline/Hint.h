#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

struct Matrix;

// A PostScript-style stem hint of a layer.
struct Hint {
    std::string name;
    double v = 0.0;  // stem position
    double dv = 0.0; // stem width
    std::string point0; // names of the linked nodes
    std::string point1;
    double p0 = 0.0;
    double p1 = 0.0;
    std::vector<int32_t> points0; // indices of the linked nodes
    std::vector<int32_t> points1;
    bool horizontal = false;

    Hint() = default;
    Hint(double v_, double dv_, bool horizontal_) : v(v_), dv(dv_), horizontal(horizontal_) {}

    // Edge arithmetic (engine/curves/HintEdges.cpp).

    // A hint with one linked node (point0 without point1), or an unlinked
    // horizontal hint of width -20 or -21.
    bool isGhost() const;
    // Maps the position (and the width, except of a ghost) through the
    // matrix: y values for a horizontal hint, x values otherwise. Nothing
    // for the exact identity.
    Hint& transform(const Matrix& m);
    Hint transformed(const Matrix& m) const;
};

} // namespace sx
