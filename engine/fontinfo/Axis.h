#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/base/Point.h"

namespace sx {

struct Axes;

// A labelled value of a design axis (from a variable font's style attributes).
struct AxisValueRecord {
    struct AxisValue {
        int32_t axisIndex = 0;
        double value = 0.0;
    };

    int32_t axisIndex = 0;
    uint16_t flags = 0; // 2: the label may be left out of composed names
    int32_t nameId = 0;
    std::string name;
    double value = 0.0;
    double rangeMinimum = 0.0;
    double rangeMaximum = 0.0;
    double linkedValue = 0.0;
    std::vector<AxisValue> axisValues; // per-axis values of a multi-axis label

    // Indices and flags 0, every value x; the name and axis values stay.
    void reset(double x)
    {
        axisIndex = 0;
        flags = 0;
        nameId = 0;
        value = rangeMinimum = rangeMaximum = linkedValue = x;
    }
};

// A design axis of a style.
struct Axis {
    std::string name;
    std::string shortName; // used in location names; generated when empty
    std::string type;      // axis kind, e.g. a four-letter tag
    // Remapping of normalised coordinates in thousandths; empty = identity.
    std::vector<Point> map;
    // Axis value (x) to normalised coordinate 0..1 (y), ascending x; empty =
    // linear over minimum..maximum.
    std::vector<Point> blendMap;
    double defaultValue = 0.0;
    double minimum = 0.0;
    double maximum = 1000.0;
    std::vector<AxisValueRecord> values;
    int32_t order = 0;
    bool hidden = false;

    Axis() = default;
    // type follows the name; the map is the identity [(0, 0), (1000, 1000)].
    explicit Axis(const std::string& name_)
        : name(name_), type(name_), map{Point(0, 0), Point(1000, 1000)} {}
    Axis(const std::string& name_, const std::string& shortName_, const std::string& type_,
         double minimum_, double maximum_)
        : name(name_), shortName(shortName_), type(type_), defaultValue(minimum_),
          minimum(minimum_), maximum(maximum_) {}

    double span() const { return maximum - minimum; }
    // Stores the range and moves the default into it (up to minimum first,
    // then down to maximum, so an inverted range leaves it at maximum).
    void setRange(double minimum_, double maximum_);

    // The axis value of a normalised coordinate (-1 .. 1 around the
    // default); not clamped.
    double fromNormalized(double n) const;
    // The normalised coordinate of an axis value, clamped to -1 .. 1; the
    // default gives 0 even when it is an end of the range.
    double toNormalized(double x) const;

    // Multiplies the default, the range and every labelled value by f; the
    // maps stay.
    void scale(double f);

    // Index of the labelled value that covers x, -1 when none.
    int32_t valueIndexAt(double x) const;
    // Name of that value; empty when none or when it is elidable.
    std::string valueNameAt(double x) const;

    // shortName, or one generated (and registered) on axes when it is empty.
    std::string shortNameOrGenerated(Axes& axes) const;
    // Stores a generated short name when shortName is empty.
    void ensureShortName(Axes& axes);
};

} // namespace sx
