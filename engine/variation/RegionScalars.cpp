// The weights with which regions of a variation model contribute at a query
// location: on one axis a piecewise-linear hat over the axis's stops, off
// the axes a product of hats over the stops bracketing the query.

#include "engine/variation/VariationModel.h"

#include <cmath>
#include <limits>
#include <set>

namespace sx {

namespace {

constexpr double kEps = kLocationEpsilon;
// An undefined stop sorts after every defined one.
constexpr double kUndefinedStop = std::numeric_limits<double>::infinity();

// The coordinate of an axis; a missing axis is undefined.
std::optional<double> coordinate(const mutatorNS::Location& location, const std::string& axis)
{
    const auto it = location.find(axis);
    if (it == location.end() || it->second.xUndefined)
        return std::nullopt;
    return it->second.x;
}

} // namespace

double axisScalar(const mutatorNS::Location& query, const std::string& axis, const AxisStopList& stops,
                  const mutatorNS::Location& region)
{
    double q = 0;
    double e = 0;
    if (axis != "origin") {
        q = coordinate(query, axis).value_or(0.0);
        e = coordinate(region, axis).value_or(kUndefinedStop);
    }
    std::vector<double> below;
    std::vector<double> above;
    bool onStop = false;
    for (const auto& [name, c] : stops) {
        const double stop = name == axis && !c.xUndefined ? c.x : kUndefinedStop;
        if (stop < q)
            below.push_back(stop);
        else if (stop > q)
            above.push_back(stop);
        else
            onStop = true;
    }
    std::sort(below.begin(), below.end());
    std::sort(above.begin(), above.end());
    if (onStop)
        return (q - kEps < e && e < q + kEps) || e == q ? 1.0 : 0.0;
    const bool hasL = !below.empty();
    const bool hasU = !above.empty() && above.front() != kUndefinedStop;
    if (hasL && hasU) {
        const double L = below.back();
        const double U = above.front();
        if (e < L || e > U)
            return 0.0;
        return e == U ? (q - L) / (U - L) : (q - U) / (L - U);
    }
    if (hasU) {
        if (above.size() < 2 || above[1] == kUndefinedStop)
            return 0.0;
        const double G = above[0];
        const double H = above[1];
        if (e == H)
            return (q - G) / (H - G);
        return e == G ? (q - H) / (G - H) : 0.0;
    }
    if (hasL) {
        if (below.size() < 2)
            return 0.0;
        const double S = below[below.size() - 2];
        const double T = below.back();
        if (e == S)
            return (q - T) / (S - T);
        return e == T ? (q - S) / (T - S) : 0.0;
    }
    return 0.0;
}

AxisBrackets computeAxisBrackets(const std::vector<mutatorNS::Location>& regions, const mutatorNS::Location& query)
{
    struct Stops {
        std::set<double> above;
        std::set<double> equal;
        std::set<double> below;
    };
    std::map<std::string, Stops> working;
    for (const mutatorNS::Location& region : regions) {
        mutatorNS::Location queryPart;
        mutatorNS::Location regionPart;
        if (!pairActiveAxes(query, region, queryPart, regionPart))
            continue;
        for (const auto& [axis, qc] : queryPart) {
            const std::optional<double> q = qc.xUndefined ? std::nullopt : std::optional<double>(qc.x);
            auto found = working.find(axis);
            if (found == working.end()) {
                found = working.emplace(axis, Stops()).first;
                if (!q || *q > 0)
                    found->second.below.insert(0.0);
                else if (*q < 0)
                    found->second.above.insert(0.0);
                else
                    found->second.equal.insert(0.0);
            }
            const AxisCoordinate& rc = regionPart.at(axis);
            const double v = rc.xUndefined ? 0.0 : rc.x;
            const double qv = q.value_or(kUndefinedStop);
            if (qv < v - kEps)
                found->second.above.insert(v);
            else if (v + kEps < qv)
                found->second.below.insert(v);
            else
                found->second.equal.insert(v);
        }
    }
    AxisBrackets brackets;
    for (const auto& [axis, s] : working) {
        AxisBracket b;
        if (!s.equal.empty()) {
            b.at = *s.equal.begin();
        } else if (!s.below.empty() && !s.above.empty()) {
            b.lower = *s.below.rbegin();
            b.upper = *s.above.begin();
        } else if (s.below.size() >= 2) {
            b.at = *s.below.rbegin();
            b.lower = *std::next(s.below.rbegin());
        } else if (s.above.size() >= 2) {
            b.at = *s.above.begin();
            b.upper = *std::next(s.above.begin());
        } else {
            continue;
        }
        brackets.emplace(axis, b);
    }
    return brackets;
}

double multiAxisScalar(const mutatorNS::Location& query, const mutatorNS::Location& region,
                       const AxisBrackets& brackets)
{
    double scalar = 1.0;
    for (const auto& [axis, b] : brackets) {
        const std::optional<double> dv = coordinate(region, axis);
        const double q = coordinate(query, axis).value_or(kUndefinedStop);
        if (!dv || (b.upper && *dv > *b.upper))
            return 0.0;
        const double d = *dv;
        if (b.lower && d < *b.lower)
            return 0.0;
        double factor = 0.0;
        if (q < d - kEps) {
            if (b.lower && b.upper)
                factor = (q - *b.lower) / (*b.upper - *b.lower);
            else if (b.at && b.upper) {
                const double t = std::abs(q - *b.upper) / std::abs(*b.at - *b.upper);
                factor = d == *b.at ? t : 1 - t;
            }
        } else if (q <= d + kEps) {
            factor = 1.0;
        } else if (b.lower) {
            if (b.upper)
                factor = (*b.upper - q) / (*b.upper - *b.lower);
            else if (b.at) {
                const double t = std::abs(q - *b.lower) / std::abs(*b.at - *b.lower);
                factor = d == *b.at ? t : 1 - t;
            }
        }
        scalar *= factor;
    }
    return scalar;
}

} // namespace sx
