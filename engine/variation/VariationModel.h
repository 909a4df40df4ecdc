#pragma once

// The variation model: master values at design locations become an origin
// value and deltas on regions of the design space, from which a value is
// predicted anywhere. Multilinear, anchored at an origin master; scalars
// extrapolate linearly beyond the outermost masters and are never clamped.
//
// T is a blend value with BlendValue<T> arithmetic (point vectors,
// matrices). Deltas are kept as values: each is the master's value minus
// the origin value (minus the prediction of the origin and on-axis regions
// for masters off the axes).
//
// A model belongs to the call that built it: a query records axis stops,
// so one model is never queried from two threads.

#include "engine/model/base/Brush.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"
#include "engine/variation/Location.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sx {

// A point vector blended as a whole (a layer's node positions).
using PointsMath = std::vector<Point>;

template <class T> struct BlendValue;

template <> struct BlendValue<PointsMath> {
    // Point by point over the common length; the longer operand's rest is
    // appended (negated when it is the right operand of a difference).
    static PointsMath add(const PointsMath& a, const PointsMath& b) { return combine(a, b, 1.0); }
    static PointsMath subtract(const PointsMath& a, const PointsMath& b) { return combine(a, b, -1.0); }
    static PointsMath scaled(const PointsMath& a, double f)
    {
        PointsMath out(a);
        for (Point& p : out) {
            p.x *= f;
            p.y *= f;
        }
        return out;
    }
    // x from the horizontal delta, y from the vertical one, over the
    // shorter length.
    static PointsMath anisotropic(const PointsMath& h, const PointsMath& v)
    {
        PointsMath out(std::min(h.size(), v.size()));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = Point(h[i].x, v[i].y);
        return out;
    }

private:
    static PointsMath combine(const PointsMath& a, const PointsMath& b, double sign)
    {
        PointsMath out(std::max(a.size(), b.size()));
        for (size_t i = 0; i < out.size(); ++i) {
            const Point pa = i < a.size() ? a[i] : Point(0, 0);
            const Point pb = i < b.size() ? b[i] : Point(0, 0);
            out[i] = Point(pa.x + sign * pb.x, pa.y + sign * pb.y);
        }
        return out;
    }
};

template <> struct BlendValue<Matrix> {
    static Matrix add(const Matrix& a, const Matrix& b) { return map(a, b, 1.0); }
    static Matrix subtract(const Matrix& a, const Matrix& b) { return map(a, b, -1.0); }
    static Matrix scaled(const Matrix& a, double f)
    {
        Matrix out(a);
        out.scale(f);
        return out;
    }
    // The vertical delta gives only the vertical offset.
    static Matrix anisotropic(const Matrix& h, const Matrix& v)
    {
        Matrix out(h);
        out.yOffset = v.yOffset;
        return out;
    }

private:
    static Matrix map(const Matrix& a, const Matrix& b, double sign)
    {
        return Matrix(a.xScale + sign * b.xScale, a.xyScale + sign * b.xyScale, a.yxScale + sign * b.yxScale,
                      a.yScale + sign * b.yScale, a.xOffset + sign * b.xOffset, a.yOffset + sign * b.yOffset);
    }
};

template <> struct BlendValue<Brush> {
    // Sizes and colours add up; the kind is the larger of the two.
    static Brush add(const Brush& a, const Brush& b) { return combine(a, b, 1.0); }
    static Brush subtract(const Brush& a, const Brush& b) { return combine(a, b, -1.0); }
    static Brush scaled(const Brush& a, double f)
    {
        if (f == 1.0)
            return a;
        Brush out(a);
        out.size = Point(a.size.x * f, a.size.y * f);
        out.solid = Color(a.solid.r * f, a.solid.g * f, a.solid.b * f, a.solid.a * f);
        return out;
    }
    // A brush comes from the horizontal delta alone.
    static Brush anisotropic(const Brush& h, const Brush&) { return h; }

private:
    static Brush combine(const Brush& a, const Brush& b, double sign)
    {
        Brush out;
        out.kind = std::max(a.kind, b.kind);
        out.size = Point(a.size.x + sign * b.size.x, a.size.y + sign * b.size.y);
        out.solid = Color(a.solid.r + sign * b.solid.r, a.solid.g + sign * b.solid.g, a.solid.b + sign * b.solid.b,
                          a.solid.a + sign * b.solid.a);
        return out;
    }
};

// Matrices differ when a component is more than 4 units in the last place
// away (or NaN).
bool matricesDiffer(const Matrix& a, const Matrix& b);
// Brushes differ by kind, by size, or (unless both are fully transparent)
// by a colour channel beyond 1e-5.
bool brushesDiffer(const Brush& a, const Brush& b);

// The stops around a query on one axis: (-, at, -) on a stop, (lower, -,
// upper) between two, (lower, at, -) above all (the two highest), (-, at,
// upper) below all (the two lowest).
struct AxisBracket {
    std::optional<double> lower;
    std::optional<double> at;
    std::optional<double> upper;
};
using AxisBrackets = std::map<std::string, AxisBracket>;

using AxisStopList = std::vector<std::pair<std::string, AxisCoordinate>>;

// The weight of a region on one axis at the query: the hat of the region's
// coordinate over the axis's stops.
double axisScalar(const mutatorNS::Location& query, const std::string& axis, const AxisStopList& stops,
                  const mutatorNS::Location& region);
// The brackets of every axis that some region shares with the query.
AxisBrackets computeAxisBrackets(const std::vector<mutatorNS::Location>& regions,
                                 const mutatorNS::Location& query);
// The weight of a region off the axes: the product of one hat per axis.
double multiAxisScalar(const mutatorNS::Location& query, const mutatorNS::Location& region,
                       const AxisBrackets& brackets);

template <class T> class VariationModel {
public:
    using Sample = std::pair<mutatorNS::Location, T>;

    explicit VariationModel(const T& origin = T()) : m_origin(origin) {}

    // Fills the model from master samples; answers the origin location.
    mutatorNS::Location build(const std::vector<Sample>& samples)
    {
        std::vector<mutatorNS::Location> locations;
        for (const Sample& s : samples)
            locations.push_back(s.first);
        m_originLocation = originLocation(locations, true);
        T origin = m_origin;
        for (const Sample& s : samples) {
            if (isOriginLocation(relativeLocation(s.first, m_originLocation)))
                origin = s.second;
        }
        setOrigin(origin, "origin");
        std::vector<std::pair<mutatorNS::Location, T>> onAxis;
        std::vector<std::pair<mutatorNS::Location, T>> offAxis;
        for (const Sample& s : samples) {
            const mutatorNS::Location r = relativeLocation(s.first, m_originLocation);
            if (isOriginLocation(r))
                continue;
            mutatorNS::Location active = r;
            dropZeroCoordinates(active);
            auto& list = active.size() == 1 ? onAxis : offAxis;
            list.emplace_back(r, BlendValue<T>::subtract(s.second, m_origin));
        }
        // Every on-axis region exists before the first off-axis correction.
        for (const auto& [r, delta] : onAxis)
            addMaster(r, delta, std::string(), false, true);
        for (const auto& [r, delta] : offAxis)
            addMaster(r, delta, std::string(), true, true);
        return m_originLocation;
    }

    // The origin value plus the predicted delta at the location relative to
    // the origin. At an anisotropic location the horizontal and vertical
    // locations are predicted apart and combined.
    T valueAt(const mutatorNS::Location& location)
    {
        const bool anisotropic = std::any_of(location.begin(), location.end(),
                                             [](const auto& e) { return e.second.count > 1; });
        if (!anisotropic)
            return BlendValue<T>::add(m_origin, deltaAt(relativeLocation(location, m_originLocation), false));
        mutatorNS::Location h;
        mutatorNS::Location v;
        splitLocation(location, h, v);
        const T dh = deltaAt(relativeLocation(h, m_originLocation), false);
        const T dv = deltaAt(relativeLocation(v, m_originLocation), false);
        return BlendValue<T>::add(m_origin, BlendValue<T>::anisotropic(dh, dv));
    }

    T deltaAt(mutatorNS::Location location, bool singleAxisOnly)
    {
        updateAxisStops();
        const auto scalars = regionScalars(location, singleAxisOnly);
        T result = BlendValue<T>::scaled(m_origin, 0.0);
        bool first = true;
        for (const auto& [scalar, region] : scalars) {
            const T term = BlendValue<T>::scaled(region->delta, scalar);
            result = first ? term : BlendValue<T>::add(result, term);
            first = false;
        }
        return result;
    }

    const mutatorNS::Location& origin() const { return m_originLocation; }
    std::vector<std::string> axisNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : m_regions) {
            for (const auto& axis : entry.second.location) {
                if (std::find(names.begin(), names.end(), axis.first) == names.end())
                    names.push_back(axis.first);
            }
        }
        return names;
    }

private:
    struct Region {
        mutatorNS::Location location;
        T delta;
        std::string name;
    };

    void setOrigin(const T& value, const std::string& name)
    {
        m_origin = value;
        Region& origin = m_regions[std::string()];
        origin.location.clear();
        origin.delta = BlendValue<T>::scaled(value, 0.0);
        origin.name = name;
    }

    void addMaster(const mutatorNS::Location& location, const T& delta, const std::string& name, bool correct,
                   bool singleAxisOnly)
    {
        const T entered = correct ? BlendValue<T>::subtract(delta, deltaAt(location, singleAxisOnly)) : delta;
        Region& region = m_regions[regionKeyText(location)];
        region.location = location;
        region.delta = entered;
        region.name = name;
    }

    void updateAxisStops()
    {
        for (const auto& entry : m_regions) {
            mutatorNS::Location active = entry.second.location;
            dropZeroCoordinates(active);
            if (active.size() != 1)
                continue;
            AxisStopList& stops = m_stops[active.begin()->first];
            for (const auto& e : entry.second.location)
                addStop(stops, e);
        }
    }

    static void addStop(AxisStopList& stops, const std::pair<std::string, AxisCoordinate>& entry)
    {
        const bool known = std::any_of(stops.begin(), stops.end(), [&entry](const auto& s) {
            return s.first == entry.first && s.second == entry.second;
        });
        if (!known)
            stops.push_back(entry);
    }

    // Scalars not negligible, in descending order (equal ones in reverse
    // region order).
    std::vector<std::pair<double, const Region*>> regionScalars(mutatorNS::Location& location,
                                                                bool singleAxisOnly)
    {
        std::vector<std::pair<double, const Region*>> out;
        const std::vector<std::string> names = axisNames();
        completeLocation(location, names);
        std::vector<mutatorNS::Location> regionLocations;
        for (const auto& entry : m_regions)
            regionLocations.push_back(entry.second.location);
        const AxisBrackets brackets = computeAxisBrackets(regionLocations, location);
        for (const auto& entry : m_regions) {
            mutatorNS::Location region = entry.second.location;
            completeLocation(region, names);
            const double s = regionScalar(location, region, brackets, singleAxisOnly);
            if (s < -kLocationEpsilon || s > kLocationEpsilon)
                out.emplace_back(s, &entry.second);
        }
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::reverse(out.begin(), out.end());
        return out;
    }

    double regionScalar(const mutatorNS::Location& query, const mutatorNS::Location& region,
                        const AxisBrackets& brackets, bool singleAxisOnly)
    {
        mutatorNS::Location active = region;
        dropZeroCoordinates(active);
        if (active.empty())
            return 1.0;
        if (active.size() == 1) {
            const std::string& axis = active.begin()->first;
            AxisStopList& stops = m_stops[axis];
            addStop(stops, {axis, AxisCoordinate(0.0)});
            return axisScalar(query, axis, stops, region);
        }
        return singleAxisOnly ? 0.0 : multiAxisScalar(query, region, brackets);
    }

    std::map<std::string, Region> m_regions;  // by key text; the origin ("") first
    T m_origin;
    std::map<std::string, AxisStopList> m_stops;
    mutatorNS::Location m_originLocation;
};

} // namespace sx
