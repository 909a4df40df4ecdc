#pragma once

#include <map>
#include <string>

namespace sx {

// An alignment zone with its per-size program (pixel size -> value).
struct Zone {
    std::string name;
    double position = 0.0;
    double width = 0.0;
    bool top = true;
    std::map<int, int> program;

    Zone() = default;
    Zone(double position_, double width_, bool top_) : position(position_), width(width_), top(top_) {}
};

} // namespace sx
