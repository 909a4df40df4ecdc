#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/fontinfo/Axis.h"
#include "engine/model/font/Master.h"

namespace sx {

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
};

} // namespace sx
