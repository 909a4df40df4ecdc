#pragma once
// How a layer's hint commands describe hint replacement: the commands
// before the first replace name the initial hints; each replace opens a
// set (its hintH and hintV commands up to the next replace) that takes
// effect at the replace command's node.

#include <string>
#include <vector>

namespace sx {
struct Layer;
}

namespace ps {

struct psHintSet {
    int nodeIndex = -1;     // where the set takes effect; -1 for the initial hints
    std::string pointTag;   // the replace command's point name
    int subroutine = -1;    // the replace command's subroutine number
    std::vector<int> horizontal; // hint indices, in command order
    std::vector<int> vertical;
};

// The initial set first (present even when empty), then one per replace
// command. A layer without commands gives one initial set of all its
// hints by their direction.
std::vector<psHintSet> hintSets(const sx::Layer& layer);

} // namespace ps
