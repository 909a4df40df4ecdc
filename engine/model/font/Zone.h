#pragma once

#include <map>
#include <string>

namespace sx {

class Transfer;

// An alignment zone with its per-size program (pixel size -> value). A top
// zone covers [position, position + width], a bottom zone
// [position - width, position].
struct Zone {
    std::string name;
    double position = 0.0;
    double width = 0.0;
    bool top = true;
    std::map<int, int> program;

    Zone() = default;
    Zone(double position_, double width_, bool top_) : position(position_), width(width_), top(top_) {}

    // The zone's extent, both ends rounded half away from zero, lower first.
    void getIntValues(int& low, int& high) const;
    // addZone with the zone's values and the two flags.
    void send(Transfer& transfer, bool postScript, bool family) const;
};

} // namespace sx
