#pragma once

#include <cstdint>
#include <vector>

namespace sx {
struct Contour;
struct Layer;
struct Node;
}  // namespace sx

namespace tqb {

// One node record of a `.tqb` outline: a move, line, quadratic point or
// curve, as the outline encoder walks a contour. The outline record, the
// hint replacement points and the hint links all number nodes by these
// records, so a save and load leaves hints on their nodes.
struct OutlineRecord {
    enum Kind : uint8_t { Move = 0, Line = 1, Curve = 3, Quadratic = 4 };
    Kind kind = Move;
    bool smooth = false;
    // The point of a move, line or quadratic record; a curve's end point,
    // first control point and second control point, in that order.
    const sx::Node* points[3] = {};
    // Running node index (over the layer) of the node the record's number
    // stands for: its point, or a curve's end point (the contour's first
    // node for a curve that closes the contour).
    int32_t node = 0;
};

// The records of one contour whose first node has running index base.
// Every node belongs to exactly one record; a control point that a
// contour ends on without its partner is written as a line.
void outlineRecords(const sx::Contour& contour, int32_t base, std::vector<OutlineRecord>& out);

// The legacy numbering of a layer's nodes over all shapes and contours:
// nodeOfNumber maps each record number to a running node index,
// numberOfNode each node index to the number of the record that holds it.
struct LegacyNumbering {
    std::vector<int32_t> nodeOfNumber;
    std::vector<int32_t> numberOfNode;

    explicit LegacyNumbering(const sx::Layer& layer);
    // -1 when the number or index is out of range.
    int32_t node(int32_t number) const;
    int32_t number(int32_t node) const;
};

}  // namespace tqb
