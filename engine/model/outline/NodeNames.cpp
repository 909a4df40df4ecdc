// Node names kept across an outline change, and structure comparison of
// shapes and layers.

#include "engine/model/outline/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sx {

namespace {

// 0 when the lists differ in length or some pair in order is incompatible;
// otherwise the lowest pair result (2 for two empty lists).
template <class List, class Compare>
int compareInOrder(const List& a, const List& b, Compare compare)
{
    if (a.size() != b.size())
        return 0;
    int result = 2;
    auto o = b.begin();
    for (const auto& item : a) {
        const int r = compare(item, *o++);
        if (r == 0)
            return 0;
        result = std::min(result, r);
    }
    return result;
}

// A node answers to its whole name and to the part before its first comma;
// no node answers to the empty name.
bool isCalled(const std::string& nodeName, const std::string& name)
{
    if (name.empty())
        return false;
    if (nodeName == name)
        return true;
    const size_t comma = nodeName.find(',');
    return comma != std::string::npos && comma > 0 && nodeName.compare(0, comma, name) == 0;
}

// Calls visit(node, layer-wide index) for every node until it answers true.
template <class LayerT, class Visit>
void visitNodes(LayerT& layer, Visit visit)
{
    int index = 0;
    for (auto& shape : layer.shapes)
        for (auto& contour : shape.contours)
            for (auto& node : contour.nodes)
                if (visit(node, index++))
                    return;
}

std::string replaceNodeName(int count)
{
    char text[16];
    std::snprintf(text, sizeof text, "hr%.2d", count);
    return text;
}

} // namespace

int Shape::compareContours(const Shape& other, bool mode) const
{
    return compareInOrder(contours, other.contours,
                          [mode](const Contour& a, const Contour& b) { return a.isCompatible(b, mode); });
}

int Layer::compareShapes(const Layer& other, bool mode) const
{
    return compareInOrder(shapes, other.shapes,
                          [mode](const Shape& a, const Shape& b) { return a.compareContours(b, mode); });
}

Node* Shape::findNearestNode(const Node& reference, double& radius)
{
    Node* found = nullptr;
    for (Contour& c : contours)
        if (Node* n = c.findNearestNode(reference, radius))
            found = n;
    return found;
}

void Shape::restoreNodeNames(const NodeList& saved, double tolerance)
{
    for (Contour& c : contours)
        for (Node& n : c.nodes)
            n.name.clear();
    for (const Node& s : saved) {
        if (s.name.empty())
            continue;
        double radius = std::fabs(tolerance);
        if (Node* n = findNearestNode(s, radius))
            n->name = s.name;
    }
}

void Layer::namedNodes(NodeList& out) const
{
    out.clear();
    for (const Shape& s : shapes)
        for (const Contour& c : s.contours)
            for (const Node& n : c.nodes)
                if (!n.name.empty())
                    out.push_back(n);
}

void Layer::restoreNodeNames(const NodeList& saved, double tolerance)
{
    for (Shape& s : shapes)
        s.restoreNodeNames(saved, tolerance);
}

int Contour::findNodeByName(Node*& node, const std::string& name, int& counter)
{
    for (Node& n : nodes) {
        if (isCalled(n.name, name)) {
            node = &n;
            return counter;
        }
        ++counter;
    }
    return -1;
}

int Shape::findNodeByName(Node*& node, const std::string& name, int& counter)
{
    for (Contour& c : contours) {
        const int found = c.findNodeByName(node, name, counter);
        if (found >= 0)
            return found;
    }
    return -1;
}

int Layer::findNodeByName(const std::string& name, Node** node)
{
    int counter = 0;
    Node* found = nullptr;
    for (Shape& s : shapes) {
        const int index = s.findNodeByName(found, name, counter);
        if (index >= 0) {
            if (node)
                *node = found;
            return index;
        }
    }
    return -1;
}

const Node* Layer::nodeAt(int index) const
{
    const Node* found = nullptr;
    if (index >= 0)
        visitNodes(*this, [&](const Node& n, int i) {
            if (i != index)
                return false;
            found = &n;
            return true;
        });
    return found;
}

Node* Layer::nodeAt(int index)
{
    return const_cast<Node*>(static_cast<const Layer&>(*this).nodeAt(index));
}

std::string Layer::indexToName(int index) const
{
    const int count = int(nodeCount());
    if (index == count + 1)
        return "rsb";
    if (index == count)
        return "lsb";
    const Node* n = nodeAt(index);
    return n ? n->name : std::string();
}

int Layer::nameToIndex(const std::string& name)
{
    if (name.empty())
        return -1;
    if (name == "lsb")
        return int(nodeCount());
    if (name == "rsb")
        return int(nodeCount()) + 1;
    return findNodeByName(name);
}

Node* Layer::findNearestNode(const Node& reference, double& radius)
{
    for (Shape& s : shapes)
        if (Node* n = s.findNearestNode(reference, radius))
            return n;
    return nullptr;
}

void Contour::copyNodeNames(Contour& target) const
{
    if (nodes.size() != target.nodes.size())
        return;
    auto t = target.nodes.begin();
    for (const Node& n : nodes)
        (t++)->name = n.name;
}

void Contour::clearNodeNames()
{
    for (Node& n : nodes)
        n.name.clear();
}

void Shape::clearNodeNames()
{
    for (Contour& c : contours)
        c.clearNodeNames();
}

void Layer::clearNodeNames()
{
    for (Shape& s : shapes)
        s.clearNodeNames();
}

void Shape::copyNodeNamesTo(Shape& target, double tolerance) const
{
    const bool pairwise = tolerance < 0 && contours.size() == target.contours.size();
    auto partner = target.contours.begin();
    for (const Contour& c : contours) {
        for (const Node& n : c.nodes) {
            if (n.name.empty())
                continue;
            double radius = pairwise ? -tolerance : std::fabs(tolerance);
            Node* found = pairwise ? partner->findNearestNode(n, radius) : target.findNearestNode(n, radius);
            if (found && found != &n && found->name.empty())
                found->name = n.name;
        }
        if (pairwise)
            ++partner;
    }
}

void Shape::copyNodeNamesByPosition(Shape& target) const
{
    if (compareContours(target, false) != 2)
        return;
    auto t = target.contours.begin();
    for (const Contour& c : contours)
        c.copyNodeNames(*t++);
}

void Layer::nodeNameMaps(std::map<std::string, int>& nameToIndexMap,
                         std::map<int, std::string>& indexToNameMap) const
{
    nameToIndexMap.clear();
    indexToNameMap.clear();
    visitNodes(*this, [&](const Node& n, int i) {
        if (!n.name.empty()) {
            nameToIndexMap[n.name] = i;
            indexToNameMap[i] = n.name;
        }
        return false;
    });
}

void Layer::prepareNodeNames()
{
    if (hints.empty())
        return;
    if (hintsProgram.empty()) {
        Node* first = nodeAt(0);
        if (first && first->name.empty())
            first->name = replaceNodeName(0);
        return;
    }
    // One walk gives every node its index, so a long program stays linear.
    std::vector<Node*> byIndex;
    byIndex.reserve(nodeCount());
    visitNodes(*this, [&](Node& n, int) {
        byIndex.push_back(&n);
        return false;
    });
    int replaces = 0;
    for (HintCommand& command : hintsProgram) {
        if (command.code != HintCommand::Replace)
            continue;
        ++replaces;
        if (command.index < 0 || size_t(command.index) >= byIndex.size())
            continue;
        Node& n = *byIndex[size_t(command.index)];
        if (n.name.empty())
            n.name = replaceNodeName(replaces);
        command.pointName = n.name;
    }
}

} // namespace sx
