// Tying stem hints to the nodes on their edges.

#include "engine/model/outline/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace sx {

namespace {

// Link and edge slots of a node: (horizontal, low edge), (vertical, low
// edge), (horizontal, high edge), (vertical, high edge).
int slotOf(bool horizontal, int side) { return (horizontal ? 0 : 1) + 2 * side; }

struct NodeRecord {
    Point position;
    Node* node = nullptr;
    int contour = 0;
    int previous = -1;
    int next = -1;
    int link[4] = {-1, -1, -1, -1};
    int edge[4] = {-1, -1, -1, -1};

    bool onCurve() const { return node->type == Node::Move || node->type == Node::On; }
};

struct LinkRecord {
    std::vector<int> low;        // nodes near the low edge
    std::vector<int> high;       // nodes near the high edge
    std::vector<int> candidates; // every node the hint saw
};

double across(const Point& p, bool horizontal) { return horizontal ? p.y : p.x; }
double along(const Point& p, bool horizontal) { return horizontal ? p.x : p.y; }

std::string linkName(int index)
{
    char text[24];
    std::snprintf(text, sizeof text, "n%.02d", index);
    return text;
}

class HintLinker {
public:
    HintLinker(Layer& layer, std::vector<Hint>& hints, double tolerance)
        : layer_(layer), hints_(hints), tolerance_(tolerance), links_(hints.size())
    {
    }

    void run(std::vector<CuspPoint>* cusps)
    {
        buildNodeTable();
        assignRanges();
        for (size_t i = 0; i < hints_.size(); ++i)
            chooseLinks(int(i));
        for (size_t i = 0; i < hints_.size(); ++i)
            for (int side : {0, 1})
                extendAlongContours(int(i), side);
        if (cusps)
            findCusps(*cusps);
    }

private:
    void buildNodeTable()
    {
        nodes_.reserve(layer_.nodeCount());
        for (Shape& shape : layer_.shapes) {
            // The shape's own transform first, then the layer's.
            Matrix m;
            Matrix::product(shape.matrix, m, layer_.matrix);
            for (Contour& contour : shape.contours) {
                if (contour.nodes.empty())
                    continue;
                const int first = int(nodes_.size());
                for (Node& n : contour.nodes) {
                    NodeRecord r;
                    r.position = n.point.transformed(m);
                    r.node = &n;
                    r.contour = contourCount_;
                    nodes_.push_back(r);
                }
                const int last = int(nodes_.size()) - 1;
                for (int j = first; j <= last; ++j) {
                    nodes_[size_t(j)].previous = j > first ? j - 1 : (contour.open ? -1 : last);
                    nodes_[size_t(j)].next = j < last ? j + 1 : (contour.open ? -1 : first);
                }
                ++contourCount_;
            }
        }
    }

    bool validHint(int index) const { return index >= 0 && size_t(index) < hints_.size(); }

    void assignRanges()
    {
        if (nodes_.empty())
            return;
        const int last = int(nodes_.size()) - 1;
        std::vector<int> horizontal;
        std::vector<int> vertical;
        if (layer_.hintsProgram.empty()) {
            for (size_t i = 0; i < hints_.size(); ++i)
                (hints_[i].horizontal ? horizontal : vertical).push_back(int(i));
            assignRange(0, last, horizontal, vertical);
            return;
        }
        int start = 0;
        for (const HintCommand& command : layer_.hintsProgram) {
            if (command.code == HintCommand::HintH && validHint(command.index))
                horizontal.push_back(command.index);
            else if (command.code == HintCommand::HintV && validHint(command.index))
                vertical.push_back(command.index);
            else if (command.code == HintCommand::Replace) {
                if (command.index > 0 && (!horizontal.empty() || !vertical.empty()))
                    assignRange(start, command.index - 1, horizontal, vertical);
                start = command.index;
                horizontal.clear();
                vertical.clear();
            }
        }
        if (!horizontal.empty() || !vertical.empty())
            assignRange(start, last, horizontal, vertical);
    }

    // A node lies across the hint where an on-curve node does: its own kind,
    // or an off-curve node level with its on-curve neighbour.
    bool isCandidate(int j, bool horizontal) const
    {
        const NodeRecord& r = nodes_[size_t(j)];
        if (r.onCurve())
            return true;
        int reference = j;
        if (r.previous >= 0 && nodes_[size_t(r.previous)].onCurve())
            reference = r.previous;
        else if (r.next >= 0 && nodes_[size_t(r.next)].onCurve())
            reference = r.next;
        return across(r.position, horizontal) == across(nodes_[size_t(reference)].position, horizontal);
    }

    void assignRange(int from, int to, const std::vector<int>& horizontal, const std::vector<int>& vertical)
    {
        from = std::max(from, 0);
        to = std::min(to, int(nodes_.size()) - 1);
        if (from > to)
            return;
        auto assign = [&](int h) {
            const Hint& hint = hints_[size_t(h)];
            LinkRecord& link = links_[size_t(h)];
            for (int j = from; j <= to; ++j) {
                if (!isCandidate(j, hint.horizontal))
                    continue;
                link.candidates.push_back(j);
                const int where = hint.classify(nodes_[size_t(j)].position, tolerance_);
                if (where == 1)
                    link.low.push_back(j);
                else if (where == 2)
                    link.high.push_back(j);
            }
        };
        for (int h : horizontal)
            assign(h);
        for (int h : vertical)
            if (!hints_[size_t(h)].isGhost())
                assign(h);
    }

    // Names the node when it has no name, ties it to the hint on this side
    // and adds, per further contour, the edge node nearest to it.
    void linkSide(int hintIndex, int side, int main, const std::vector<int>& edgeNodes)
    {
        Hint& hint = hints_[size_t(hintIndex)];
        const bool horizontal = hint.horizontal;
        const int slot = slotOf(horizontal, side);
        NodeRecord& r = nodes_[size_t(main)];
        if (r.node->name.empty())
            r.node->name = linkName(main);
        std::vector<int32_t>& points = side == 0 ? hint.points0 : hint.points1;
        (side == 0 ? hint.point0 : hint.point1) = r.node->name;
        points.push_back(main);
        r.link[slot] = hintIndex;
        if (contourCount_ <= 1)
            return;
        std::map<int, int> nearestPerContour;  // contour -> node
        const double mainAlong = along(r.position, horizontal);
        for (int j : edgeNodes) {
            const NodeRecord& n = nodes_[size_t(j)];
            if (!n.onCurve() || n.contour == r.contour)
                continue;
            auto found = nearestPerContour.find(n.contour);
            const double d = std::fabs(along(n.position, horizontal) - mainAlong);
            if (found == nearestPerContour.end() ||
                d < std::fabs(along(nodes_[size_t(found->second)].position, horizontal) - mainAlong))
                nearestPerContour[n.contour] = j;
        }
        for (const auto& entry : nearestPerContour) {
            points.push_back(entry.second);
            nodes_[size_t(entry.second)].link[slot] = hintIndex;
        }
    }

    void chooseLinks(int hintIndex)
    {
        Hint& hint = hints_[size_t(hintIndex)];
        const LinkRecord& link = links_[size_t(hintIndex)];
        const bool horizontal = hint.horizontal;
        const bool ghost = hint.isGhost();

        int mainLow = -1;
        int mainHigh = -1;
        if (!link.low.empty()) {
            if (ghost) {
                mainLow = link.low.front();
            } else {
                double best = 0;
                for (int l : link.low)
                    for (int h : link.high) {
                        if (l == h || !nodes_[size_t(l)].onCurve() || !nodes_[size_t(h)].onCurve())
                            continue;
                        const double d = std::fabs(along(nodes_[size_t(l)].position, horizontal) -
                                                   along(nodes_[size_t(h)].position, horizontal));
                        if (mainLow < 0 || d < best) {
                            best = d;
                            mainLow = l;
                            mainHigh = h;
                        }
                    }
            }
        }
        if (mainLow >= 0) {
            hint.points0.clear();
            hint.points1.clear();
            hint.point0.clear();
            hint.point1.clear();
            linkSide(hintIndex, 0, mainLow, link.low);
            if (ghost)
                nodes_[size_t(mainLow)].link[slotOf(horizontal, 1)] = hintIndex;
            else
                linkSide(hintIndex, 1, mainHigh, link.high);
        }

        bool hasExtent = false;
        double low = 0;
        double high = 0;
        auto widen = [&](const std::vector<int>& edgeNodes, int side) {
            for (int j : edgeNodes) {
                NodeRecord& r = nodes_[size_t(j)];
                r.edge[slotOf(horizontal, side)] = hintIndex;
                const double a = along(r.position, horizontal);
                low = hasExtent ? std::min(low, a) : a;
                high = hasExtent ? std::max(high, a) : a;
                hasExtent = true;
            }
        };
        widen(link.low, 0);
        if (!ghost)
            widen(link.high, 1);
        hint.p0 = low;
        hint.p1 = high;
    }

    // Nodes on the same edge that the linked nodes cannot see past other
    // hints join the link once a further blocker follows them.
    void extendAlongContours(int hintIndex, int side)
    {
        Hint& hint = hints_[size_t(hintIndex)];
        std::vector<int32_t>& points = side == 0 ? hint.points0 : hint.points1;
        if (points.empty())
            return;
        const bool horizontal = hint.horizontal;
        const int slot = slotOf(horizontal, side);
        const int otherSlot = slotOf(horizontal, 1 - side);
        const std::vector<int32_t> starts = points;
        for (int32_t u : starts) {
            if (u < 0 || size_t(u) >= nodes_.size())
                continue;
            int pending = -1;
            bool blocked = false;
            for (int g = nodes_[size_t(u)].next; g >= 0 && g != u; g = nodes_[size_t(g)].next) {
                NodeRecord& r = nodes_[size_t(g)];
                if (!r.onCurve())
                    continue;
                const bool blocker = (r.link[slot] >= 0 && r.link[slot] != hintIndex) || r.link[otherSlot] >= 0;
                if (blocker) {
                    if (pending >= 0) {
                        points.push_back(pending);
                        nodes_[size_t(pending)].link[slot] = hintIndex;
                        pending = -1;
                    }
                    blocked = true;
                } else if (r.link[slot] == hintIndex) {
                    pending = -1;
                }
                if (r.edge[slot] == hintIndex && blocked) {
                    pending = g;
                    blocked = false;
                }
            }
        }
    }

    void findCusps(std::vector<CuspPoint>& cusps)
    {
        for (size_t j = 0; j < nodes_.size(); ++j) {
            const NodeRecord& r = nodes_[j];
            if (!r.onCurve() || r.previous < 0 || r.next < 0)
                continue;
            const Point here = r.position;
            const NodeRecord* before = &nodes_[size_t(r.previous)];
            const Point toBefore = here - before->position;
            if (toBefore.x * toBefore.x + toBefore.y * toBefore.y < 10) {
                if (before->previous < 0)
                    continue;
                before = &nodes_[size_t(before->previous)];
            }
            const Point out = nodes_[size_t(r.next)].position - here;
            if (out.x * out.x + out.y * out.y <= 36)
                continue;
            const Point in = (here - before->position).normalized();
            const Point onward = out.normalized();
            if (in.x * onward.x + in.y * onward.y >= -0.25)
                continue;
            CuspPoint cusp;
            cusp.p = here;
            cusp.index = int32_t(j);
            linkCusp(cusp, true);
            linkCusp(cusp, false);
            cusps.push_back(cusp);
        }
    }

    double middleOf(const Hint& h) const { return h.isGhost() ? h.lowEdge() : h.v + h.dv / 2; }

    void linkCusp(CuspPoint& cusp, bool horizontal)
    {
        int32_t& below = horizontal ? cusp.hlink0 : cusp.vlink0;
        int32_t& above = horizontal ? cusp.hlink1 : cusp.vlink1;
        const double f = across(cusp.p, horizontal);
        for (size_t i = 0; i < hints_.size(); ++i) {
            const Hint& h = hints_[i];
            if (h.horizontal != horizontal || h.point0.empty())
                continue;
            const std::vector<int>& seen = links_[i].candidates;
            if (std::find(seen.begin(), seen.end(), cusp.index) == seen.end())
                continue;
            const double low = h.lowEdge();
            const double high = h.highEdge();
            const double distance = std::fabs(middleOf(h) - f);
            const int index = int(i);
            if (low <= f && f <= high) {
                if (below < 0 || above < 0 || below != above ||
                    distance < std::fabs(middleOf(hints_[size_t(below)]) - f)) {
                    below = above = index;
                }
            } else if (distance < 1.5 * (high - low)) {
                if (f > high) {
                    if (below < 0 || (below != above && high > hints_[size_t(below)].highEdge()))
                        below = index;
                } else if ((below != above || below < 0) &&
                           (above < 0 || low < hints_[size_t(above)].lowEdge())) {
                    above = index;
                }
            }
        }
        if (below >= 0 && above >= 0) {
            const double a = along(cusp.p, horizontal);
            for (int32_t i : {below, above}) {
                Hint& h = hints_[size_t(i)];
                h.p0 = std::min(h.p0, a);
                h.p1 = std::max(h.p1, a);
            }
        }
    }

    Layer& layer_;
    std::vector<Hint>& hints_;
    double tolerance_;
    std::vector<NodeRecord> nodes_;
    std::vector<LinkRecord> links_;
    int contourCount_ = 0;
};

} // namespace

void Layer::hints2links(double tolerance, std::vector<CuspPoint>* cusps)
{
    hints2linksOf(hints, tolerance, cusps);
}

void Layer::hints2linksOf(std::vector<Hint>& hintList, double tolerance, std::vector<CuspPoint>* cusps)
{
    HintLinker(*this, hintList, tolerance).run(cusps);
}

} // namespace sx
