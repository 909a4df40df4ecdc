#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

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
};

} // namespace sx
