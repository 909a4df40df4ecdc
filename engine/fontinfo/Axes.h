#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/fontinfo/Axis.h"
#include "engine/model/font/Master.h"

namespace sx {

// Weights of the masters for Axes::locationFromWeights: weight j belongs to
// master j; masters past count take the first weight.
struct MasterWeights {
    static constexpr int32_t kMaxWeights = 16;
    int32_t count = 0;
    double weights[kMaxWeights] = {};
};

// The design space of a style: its axes (the position in the list is the
// axis index every location uses), masters, named instances, the elided
// style name, the default master's name and the registry of short axis
// names. A plain value record; a new one is empty.
struct Axes {
    struct NamedInstance {
        std::string name;
        std::vector<double> coordinates; // one per axis
    };

    std::vector<Axis> axes;
    std::vector<Master> masters;
    std::vector<NamedInstance> namedInstances;
    std::vector<int32_t> integers;        // kept for the format readers
    std::string elidedName;
    std::string defaultMasterName;
    std::map<std::string, std::string> shortToName; // short name -> lower-case axis name
    std::map<std::string, std::string> nameToShort; // lower-case axis name -> short name

    // Short names.

    // The unique short name of an axis name, registered in both maps. A
    // name of at most two bytes is its own short name (lower-cased, not
    // registered); a registered name keeps its short name. Otherwise the
    // first two characters of preferred, or a usual abbreviation ("wt",
    // "wd", ...), or the name's first two characters; when that is taken,
    // the first free pair of the name's ASCII characters; when every pair is
    // taken, a free letter followed by digits. A taken name is never handed
    // out twice.
    std::string makeShortName(const std::string& name, const std::string& preferred);
    void ensureShortName(int32_t axisIndex);

    // Coordinates. A bad axis index gives 0.

    // Axis value -> blend coordinate 0 .. 1 (through blendMap, else linear).
    double blendCoordinate(int32_t axisIndex, double value) const;
    double valueFromBlend(int32_t axisIndex, double blend) const;
    // Blend coordinate through the axis's map (in thousandths).
    double mapCoordinate(int32_t axisIndex, double blend) const;
    // The location, as axis values, that the weighted master positions give.
    void locationFromWeights(const MasterWeights& weights, std::vector<double>& out) const;

    // Look-ups, ignoring ASCII case; -1 when none.
    int32_t axisIndex(const std::string& name) const;
    int32_t axisIndexByShortName(const std::string& shortName);
    int32_t masterIndex(const std::string& name) const;

    // 100 + 800 x the position on the "weight" axis; 1 + 8 x the position
    // on the "width" axis; fallback when there is no such axis or entry.
    double weightClassAt(const std::vector<double>& position, double fallback) const;
    double widthClassAt(const std::vector<double>& position, double fallback) const;

    // Appends a master at a location of normalised coordinates, named by
    // locationName, with the next pen colour.
    void addMaster(const std::vector<double>& location);

    // Location names: ":" and one "short=value" item per axis, separated by
    // "," (":wt=900,wd=100"); a region names each axis's operator "=", "<"
    // or ">" instead.
    std::string locationName(const std::vector<double>& location);
    std::string regionName(const std::vector<double>& peak, const std::vector<double>& start,
                           const std::vector<double>& end);
    // Normalised coordinates of a location of axis values; false when there
    // are no axes or too few values.
    bool normalizeLocation(std::vector<double>& out, const std::vector<double>& location) const;
    // Axis values of a name: the defaults, overridden by the items after
    // ":", replaced by a master's position when the text before ":" names
    // a master.
    void parseLocationName(const std::string& name, std::vector<double>& out);
};

} // namespace sx
