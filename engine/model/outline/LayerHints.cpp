// The hint list of a layer.

#include "engine/model/outline/Layer.h"

#include <algorithm>

#include "engine/formats/XmlEscape.h"

namespace sx {

int Layer::countHints(bool horizontal) const
{
    return int(std::count_if(hints.begin(), hints.end(), [horizontal](const Hint& h) { return h.horizontal == horizontal; }));
}

void Layer::removeHints(bool horizontal)
{
    hints.erase(std::remove_if(hints.begin(), hints.end(), [horizontal](const Hint& h) { return h.horizontal == horizontal; }),
                hints.end());
}

int Layer::findHint(const Hint& hint) const
{
    for (size_t i = 0; i < hints.size(); ++i) {
        const Hint& h = hints[i];
        const bool matches = h.point0.empty()
                                 ? h.v == hint.v && h.dv == hint.dv && h.horizontal == hint.horizontal
                                 : !hint.point0.empty() && h.point0 == hint.point0 && h.point1 == hint.point1;
        if (matches)
            return int(i);
    }
    return -1;
}

const Guide* Layer::findGuide(const std::string& name) const
{
    for (const Guide& g : guides)
        if (equalIgnoreCase(g.name, name))
            return &g;
    return nullptr;
}

} // namespace sx
