// Coordinates, locations and masters of a design space.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/curves/Numerics.h"
#include "engine/fontinfo/Axes.h"
#include "engine/fontinfo/SplitText.h"
#include "engine/fontinfo/TextNumbers.h"
#include "engine/formats/XmlEscape.h"
#include "engine/formats/XmlText.h"

namespace sx {
namespace {

// Piecewise-linear look-up through points in ascending order of the looked-up
// coordinate (x, or y when byY); the answer is the other coordinate. Values
// outside the points are extrapolated on the first or last segment. Needs
// at least two points.
double lookUp(const std::vector<Point>& points, double argument, bool byY)
{
    auto key = [byY](const Point& p) { return byY ? p.y : p.x; };
    auto other = [byY](const Point& p) { return byY ? p.x : p.y; };
    size_t k = 1;
    while (k < points.size() - 1 && key(points[k]) < argument)
        ++k;
    const Point& a = points[k - 1];
    const Point& b = points[k];
    if (key(a) == key(b))
        return other(a);
    return other(a) + (argument - key(a)) * (other(b) - other(a)) / (key(b) - key(a));
}

double valueAt(const std::vector<double>& list, size_t i, double missing)
{
    return i < list.size() ? list[i] : missing;
}

// The C library's reading of a number: its longest numeric prefix, 0 when
// there is none; never with the process locale's decimal comma.
double parseNumber(const std::string& text)
{
    size_t end = 0;
    double value = 0;
    return parseReal(text, end, value) ? value : 0;
}

} // namespace

double Axes::blendCoordinate(int32_t axisIndex, double value) const
{
    if (axisIndex < 0 || size_t(axisIndex) >= axes.size())
        return 0;
    const Axis& axis = axes[size_t(axisIndex)];
    if (axis.blendMap.empty())
        return axis.minimum >= axis.maximum ? 0 : (value - axis.minimum) / (axis.maximum - axis.minimum);
    if (axis.blendMap.size() == 1)
        return axis.blendMap[0].y;
    return lookUp(axis.blendMap, value, false);
}

double Axes::valueFromBlend(int32_t axisIndex, double blend) const
{
    if (axisIndex < 0 || size_t(axisIndex) >= axes.size())
        return 0;
    const Axis& axis = axes[size_t(axisIndex)];
    if (axis.blendMap.empty())
        return axis.minimum + blend * (axis.maximum - axis.minimum);
    if (axis.blendMap.size() == 1)
        return axis.blendMap[0].x;
    return lookUp(axis.blendMap, blend, true);
}

double Axes::mapCoordinate(int32_t axisIndex, double blend) const
{
    if (axisIndex < 0 || size_t(axisIndex) >= axes.size())
        return 0;
    const Axis& axis = axes[size_t(axisIndex)];
    if (axis.map.empty())
        return blend;
    if (axis.map.size() == 1)
        return axis.map[0].y / 1000;
    return lookUp(axis.map, blend * 1000, false) / 1000;
}

void Axes::locationFromWeights(const MasterWeights& weights, std::vector<double>& out) const
{
    out.assign(axes.size(), 0.0);
    const size_t count = size_t(std::clamp(weights.count, 0, MasterWeights::kMaxWeights));
    for (size_t i = 0; i < axes.size(); ++i) {
        for (size_t j = 0; j < masters.size(); ++j) {
            const double w = j < count ? weights.weights[j] : weights.weights[0];
            out[i] += valueAt(masters[j].position, i, 0.0) * w;
        }
        out[i] = valueFromBlend(int32_t(i), out[i]);
    }
}

int32_t Axes::axisIndex(const std::string& name) const
{
    for (size_t i = 0; i < axes.size(); ++i)
        if (equalIgnoreCase(axes[i].name, name))
            return int32_t(i);
    return -1;
}

int32_t Axes::axisIndexByShortName(const std::string& shortName)
{
    for (size_t i = 0; i < axes.size(); ++i)
        if (equalIgnoreCase(axes[i].shortNameOrGenerated(*this), shortName))
            return int32_t(i);
    return -1;
}

int32_t Axes::masterIndex(const std::string& name) const
{
    for (size_t i = 0; i < masters.size(); ++i)
        if (equalIgnoreCase(masters[i].name, name))
            return int32_t(i);
    return -1;
}

double Axes::weightClassAt(const std::vector<double>& position, double fallback) const
{
    const int32_t i = axisIndex("weight");
    return i < 0 || size_t(i) >= position.size() ? fallback : 100 + 800 * position[size_t(i)];
}

double Axes::widthClassAt(const std::vector<double>& position, double fallback) const
{
    const int32_t i = axisIndex("width");
    return i < 0 || size_t(i) >= position.size() ? fallback : 1 + 8 * position[size_t(i)];
}

void Axes::addMaster(const std::vector<double>& location)
{
    Master master(locationName(location));
    master.penColor = int32_t(masters.size()) + 1;
    master.position = location;
    masters.push_back(std::move(master));
}

std::string Axes::locationName(const std::vector<double>& location)
{
    std::string name = ":";
    for (size_t i = 0; i < axes.size(); ++i) {
        const double value = axes[i].fromNormalized(valueAt(location, i, 0.0));
        char number[64];
        std::snprintf(number, sizeof number, "%.0f", value);
        if (i > 0)
            name += ',';
        name += toLowerCopy(axes[i].shortNameOrGenerated(*this));
        name += '=';
        name += number;
    }
    return name;
}

std::string Axes::regionName(const std::vector<double>& peak, const std::vector<double>& start,
                             const std::vector<double>& end)
{
    std::string name = ":";
    for (size_t i = 0; i < axes.size(); ++i) {
        const double c = valueAt(peak, i, 0.0);
        const double d = valueAt(start, i, -1.0);
        const double e = valueAt(end, i, 1.0);
        char op = '=';
        if (!end.empty() && std::fabs(c - e) < 0.01)
            op = c > d && e < 1 ? '<' : '=';
        else if (std::fabs(c - d) < 0.01 && c < e && d > -1 && !start.empty())
            op = '>';
        const double value = roundedHalfAway(axes[i].fromNormalized(c) * 10) / 10;
        if (i > 0)
            name += ',';
        name += toLowerCopy(axes[i].shortNameOrGenerated(*this));
        name += op;
        name += xml::formatNumber(value, 1);
    }
    return name;
}

bool Axes::normalizeLocation(std::vector<double>& out, const std::vector<double>& location) const
{
    out.clear();
    if (axes.empty() || location.size() < axes.size())
        return false;
    for (size_t i = 0; i < axes.size(); ++i)
        out.push_back(axes[i].toNormalized(location[i]));
    return true;
}

void Axes::parseLocationName(const std::string& name, std::vector<double>& out)
{
    if (axes.empty()) {
        out.clear();
        return;
    }
    out.resize(axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
        out[i] = axes[i].defaultValue;
    std::string masterName = name;
    const size_t colon = name.find(':');
    if (colon != std::string::npos) {
        std::vector<std::string> tokens;
        splitAtChars(name.substr(colon + 1), ",; \t\n\r", tokens);
        for (const std::string& token : tokens) {
            const size_t op = token.find_first_of("=<>");
            if (op == std::string::npos || op == 0)
                continue;
            const int32_t axis = axisIndexByShortName(token.substr(0, op));
            if (axis >= 0)
                out[size_t(axis)] = parseNumber(token.substr(op + 1));
        }
        masterName.resize(colon);
    }
    if (!masterName.empty()) {
        const int32_t master = masterIndex(masterName);
        if (master < 0)
            return;
        // One value per axis whatever the master holds: a short position
        // leaves the remaining axes at their defaults.
        const std::vector<double>& position = masters[size_t(master)].position;
        for (size_t i = 0; i < out.size() && i < position.size(); ++i)
            out[i] = position[i];
        for (size_t i = position.size(); i < out.size(); ++i)
            out[i] = axes[i].defaultValue;
    }
}

} // namespace sx
