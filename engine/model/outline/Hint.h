#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/base/LeanString.h"

namespace sx {

struct Matrix;
struct Point;
class Transfer;

// A PostScript-style stem hint of a layer.
struct Hint {
    LeanString name;
    double v = 0.0;  // stem position
    double dv = 0.0; // stem width
    LeanString point0; // names of the linked nodes
    LeanString point1;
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

    // Edges of an unlinked horizontal ghost: (v) for width -20, (v + dv)
    // for -21, answering true. Any other hint writes (low, high) as its
    // width runs and answers false.
    bool edges(double& first, double& second) const;
    // The edge a ghost stands on (v + dv for width -21, else v); for other
    // hints the lower and the higher edge.
    double lowEdge() const;
    double highEdge() const;
    // Reverses the direction without moving the edges: linked node names
    // are swapped, otherwise v moves to the other edge and dv changes sign.
    // A ghost stays as it is.
    Hint& flip();
    // addHint (v, dv, horizontal).
    void send(Transfer& transfer) const;
    // The edge ranges of the two hints meet.
    bool overlaps(const Hint& other) const;
    // Where a point lies across the hint (y for a horizontal hint, x
    // otherwise): 1 within tolerance of the low edge, 2 of the high edge,
    // 3 between the edges, 0 elsewhere (a ghost knows only its own edge).
    int classify(const Point& p, double tolerance) const;
};

// The integer ranges [min(a, b), max(a, b)] and [min(c, d), max(c, d)],
// each end truncated, meet.
bool rangesOverlap(double a, double b, double c, double d);

} // namespace sx
