#pragma once

// Design-space locations of the variation model: a map from axis name to a
// coordinate, and the operations that relate master locations to an origin.

#include <map>
#include <string>
#include <vector>

namespace sx {

// One axis coordinate: a horizontal value and a vertical one, each with an
// undefined flag. Count 1 holds one value for both directions (x); count 2
// separate values (an anisotropic coordinate).
struct AxisCoordinate {
    double x = 0;
    bool xUndefined = false;
    double y = 0;
    bool yUndefined = true;
    int count = 1;

    AxisCoordinate() = default;
    explicit AxisCoordinate(double value) : x(value) {}
    // Same count, and for each of the first count values the same undefined
    // flag and, when defined, the same value.
    bool operator==(const AxisCoordinate& other) const;
};

// The zero tolerance of locations and scalars: 2^-23.
constexpr double kLocationEpsilon = 1.1920928955078125e-07;

} // namespace sx

namespace mutatorNS {
// Axis name (UTF-8) to coordinate, in ascending byte order of the names.
using Location = std::map<std::string, sx::AxisCoordinate>;
} // namespace mutatorNS

namespace sx {

// Every x within [-eps, eps] (an empty location too).
bool isOriginLocation(const mutatorNS::Location& location);
// Removes every axis whose x lies strictly inside (-eps, eps).
void dropZeroCoordinates(mutatorNS::Location& location);
// Adds each named axis the location lacks, at 0.
void completeLocation(mutatorNS::Location& location, const std::vector<std::string>& axisNames);
// The location minus the origin on the axes both have; the others go.
mutatorNS::Location relativeLocation(const mutatorNS::Location& location, const mutatorNS::Location& origin);
// The origin of a set of master locations (a copy of one of them; empty for
// none): with preferZero an all-zero location, else the location of the
// most frequent values, else the one fewest others lie off-axis from. The
// list is sorted in place.
mutatorNS::Location originLocation(std::vector<mutatorNS::Location>& locations, bool preferZero);
// The coordinates of the axes where both locations have one and at least
// one of the two is not zero; true when both parts are not empty.
bool pairActiveAxes(const mutatorNS::Location& query, const mutatorNS::Location& region,
                    mutatorNS::Location& queryPart, mutatorNS::Location& regionPart);
// Horizontal and vertical locations of a location: count-2 axes give their
// horizontal value to the first and their vertical one to the second; every
// output coordinate has count 1.
void splitLocation(const mutatorNS::Location& location, mutatorNS::Location& horizontal,
                   mutatorNS::Location& vertical);
// The text that identifies a region: each axis name followed by its
// coordinate in six significant digits ("None" when undefined).
std::string regionKeyText(const mutatorNS::Location& location);

} // namespace sx
