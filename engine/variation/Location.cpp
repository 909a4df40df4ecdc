#include "engine/variation/Location.h"

#include <algorithm>
#include <locale>
#include <map>
#include <sstream>

namespace sx {

namespace {

bool nearZero(double x)
{
    return x >= -kLocationEpsilon && x <= kLocationEpsilon;
}

bool strictlyNearZero(double x)
{
    return x > -kLocationEpsilon && x < kLocationEpsilon;
}

// Entries compare by name, then by x with an undefined x last.
bool entryLess(const std::pair<const std::string, AxisCoordinate>& a,
               const std::pair<const std::string, AxisCoordinate>& b)
{
    if (a.first != b.first)
        return a.first < b.first;
    if (a.second.xUndefined != b.second.xUndefined)
        return !a.second.xUndefined;
    return !a.second.xUndefined && a.second.x < b.second.x;
}

bool locationLess(const mutatorNS::Location& a, const mutatorNS::Location& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), entryLess);
}

void writeValue(std::ostringstream& out, double value, bool undefined)
{
    if (undefined)
        out << "None";
    else
        out << value;
}

} // namespace

bool AxisCoordinate::operator==(const AxisCoordinate& other) const
{
    if (count != other.count)
        return false;
    if (count >= 1 && (xUndefined != other.xUndefined || (!xUndefined && x != other.x)))
        return false;
    if (count >= 2 && (yUndefined != other.yUndefined || (!yUndefined && y != other.y)))
        return false;
    return true;
}

bool isOriginLocation(const mutatorNS::Location& location)
{
    return std::all_of(location.begin(), location.end(), [](const auto& e) { return nearZero(e.second.x); });
}

void dropZeroCoordinates(mutatorNS::Location& location)
{
    for (auto it = location.begin(); it != location.end();) {
        if (strictlyNearZero(it->second.x))
            it = location.erase(it);
        else
            ++it;
    }
}

void completeLocation(mutatorNS::Location& location, const std::vector<std::string>& axisNames)
{
    for (const std::string& name : axisNames)
        location.emplace(name, AxisCoordinate(0.0));
}

mutatorNS::Location relativeLocation(const mutatorNS::Location& location, const mutatorNS::Location& origin)
{
    mutatorNS::Location out;
    for (const auto& [name, c] : location) {
        const auto o = origin.find(name);
        if (o == origin.end())
            continue;
        const AxisCoordinate& base = o->second;
        AxisCoordinate r;
        const bool both = !c.xUndefined && !base.xUndefined;
        r.x = both ? c.x - base.x : c.x;
        r.xUndefined = both ? false : c.xUndefined;
        // Vertical values: y of a count-2 coordinate, else x.
        const double cy = c.count == 2 ? c.y : c.x;
        const bool cyUndefined = c.count == 2 ? c.yUndefined : c.xUndefined;
        const double by = base.count == 2 ? base.y : base.x;
        const bool byUndefined = base.count == 2 ? base.yUndefined : base.xUndefined;
        const bool bothY = !cyUndefined && !byUndefined;
        const double dy = bothY ? cy - by : cy;
        const bool dyUndefined = bothY ? false : cyUndefined;
        if (dyUndefined == r.xUndefined && (dyUndefined || dy == r.x)) {
            r.count = 1;
            r.yUndefined = true;
        } else {
            r.count = 2;
            r.y = dy;
            r.yUndefined = dyUndefined;
        }
        out.emplace(name, r);
    }
    return out;
}

mutatorNS::Location originLocation(std::vector<mutatorNS::Location>& locations, bool preferZero)
{
    if (locations.empty())
        return {};
    if (preferZero) {
        for (const auto& l : locations) {
            if (isOriginLocation(l))
                return l;
        }
    }
    std::stable_sort(locations.begin(), locations.end(), locationLess);
    // The most frequent value of every axis (ties: the smallest), when it
    // occurs at least twice.
    std::map<std::string, std::map<double, int>> counts;
    for (const auto& l : locations) {
        for (const auto& [name, c] : l) {
            ++counts[name][c.x];
            if (c.count == 2)
                ++counts[name][c.y];
        }
    }
    mutatorNS::Location candidate;
    for (const auto& [name, values] : counts) {
        int best = 0;
        double value = 0;
        for (const auto& [v, n] : values) {
            if (n > best) {
                best = n;
                value = v;
            }
        }
        if (best >= 2)
            candidate.emplace(name, AxisCoordinate(value));
    }
    for (const auto& l : locations) {
        if (l == candidate)
            return l;
    }
    for (const auto& l : locations) {
        const bool fits = std::all_of(candidate.begin(), candidate.end(), [&l](const auto& e) {
            const auto it = l.find(e.first);
            return it != l.end() && it->second == e.second;
        });
        if (fits)
            return l;
    }
    size_t bestIndex = 0;
    int fewest = -1;
    for (size_t i = 0; i < locations.size(); ++i) {
        int offAxis = 0;
        for (const auto& m : locations) {
            mutatorNS::Location r = relativeLocation(m, locations[i]);
            dropZeroCoordinates(r);
            if (r.size() >= 2)
                ++offAxis;
        }
        if (fewest < 0 || offAxis < fewest) {
            fewest = offAxis;
            bestIndex = i;
        }
    }
    return locations[bestIndex];
}

bool pairActiveAxes(const mutatorNS::Location& query, const mutatorNS::Location& region,
                    mutatorNS::Location& queryPart, mutatorNS::Location& regionPart)
{
    queryPart.clear();
    regionPart.clear();
    for (const auto& [name, q] : query) {
        const auto r = region.find(name);
        if (r == region.end() || q.count == 0 || r->second.count == 0)
            continue;
        if (!strictlyNearZero(q.x) || !strictlyNearZero(r->second.x)) {
            queryPart.emplace(name, q);
            regionPart.emplace(name, r->second);
        }
    }
    return !queryPart.empty() && !regionPart.empty();
}

void splitLocation(const mutatorNS::Location& location, mutatorNS::Location& horizontal,
                   mutatorNS::Location& vertical)
{
    horizontal.clear();
    vertical.clear();
    for (const auto& [name, c] : location) {
        AxisCoordinate h;
        h.x = c.x;
        h.xUndefined = c.xUndefined;
        AxisCoordinate v = h;
        if (c.count >= 2) {
            v.x = c.y;
            v.xUndefined = c.yUndefined;
        }
        horizontal.emplace(name, h);
        vertical.emplace(name, v);
    }
}

std::string regionKeyText(const mutatorNS::Location& location)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    for (const auto& [name, c] : location) {
        out << name;
        if (c.count >= 1)
            writeValue(out, c.x, c.xUndefined);
        if (c.count >= 2) {
            out << ',';
            writeValue(out, c.y, c.yUndefined);
        }
    }
    return out.str();
}

} // namespace sx
