#include "engine/formats/tqb/LegacyNumbering.h"

#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Layer.h"

namespace tqb {

void outlineRecords(const sx::Contour& contour, int32_t base, std::vector<OutlineRecord>& out)
{
    std::vector<const sx::Node*> nodes;
    nodes.reserve(contour.nodes.size());
    for (const sx::Node& n : contour.nodes)
        nodes.push_back(&n);
    const size_t k = nodes.size();
    if (k == 0)
        return;
    OutlineRecord move;
    move.kind = OutlineRecord::Move;
    move.smooth = nodes[0]->smooth;
    move.points[0] = nodes[0];
    move.node = base;
    out.push_back(move);
    size_t i = 1;
    while (i < k) {
        const sx::Node* n = nodes[i];
        OutlineRecord r;
        if (n->type == sx::Node::Curve && i + 1 < k) {
            bool closing = i + 2 == k;
            const sx::Node* end = closing ? nodes[0] : nodes[i + 2];
            r.kind = OutlineRecord::Curve;
            r.smooth = end->smooth || n->smooth;
            r.points[0] = end;
            r.points[1] = n;
            r.points[2] = nodes[i + 1];
            r.node = closing ? base : base + int32_t(i + 2);
            out.push_back(r);
            i += closing ? 2 : 3;
            continue;
        }
        r.kind = n->type == sx::Node::Off ? OutlineRecord::Quadratic : OutlineRecord::Line;
        r.smooth = n->smooth;
        r.points[0] = n;
        r.node = base + int32_t(i);
        out.push_back(r);
        ++i;
    }
}

LegacyNumbering::LegacyNumbering(const sx::Layer& layer)
{
    std::vector<OutlineRecord> records;
    int32_t base = 0;
    for (const sx::Shape& shape : layer.shapes)
        for (const sx::Contour& contour : shape.contours) {
            records.clear();
            outlineRecords(contour, base, records);
            int32_t count = int32_t(contour.nodes.size());
            numberOfNode.resize(size_t(base + count), 0);
            for (const OutlineRecord& r : records) {
                int32_t number = int32_t(nodeOfNumber.size());
                nodeOfNumber.push_back(r.node);
                if (r.kind == OutlineRecord::Curve) {
                    // The two control points follow the end point's number.
                    int32_t c1 = r.node == base ? base + count - 2 : r.node - 2;
                    numberOfNode[size_t(c1)] = number;
                    numberOfNode[size_t(c1 + 1)] = number;
                    if (r.node != base)
                        numberOfNode[size_t(r.node)] = number;
                } else {
                    numberOfNode[size_t(r.node)] = number;
                }
            }
            base += count;
        }
}

int32_t LegacyNumbering::node(int32_t number) const
{
    return number >= 0 && size_t(number) < nodeOfNumber.size() ? nodeOfNumber[size_t(number)] : -1;
}

int32_t LegacyNumbering::number(int32_t node) const
{
    return node >= 0 && size_t(node) < numberOfNode.size() ? numberOfNode[size_t(node)] : -1;
}

}  // namespace tqb
