#include "model/contour/SegmentWalk.h"

#include "model/geometry/PointGeometry.h"

int forEachSegment(SegmentConsumer& consumer, const QList<bxNode>& nodes, bool closed, int contourIx)
{
    const int n = nodes.size();
    if (n == 0)
        return 0;
    CurveEx w;
    w.contourIx = contourIx;
    int count = 0;
    bool pendingOff = false;
    const bxNode* lastOnOff = nullptr;
    const bxNode* lastOn = nullptr;
    QPointF savedOff;
    int ordinal = 0;
    int start = 0;
    int first = 0;
    int end = n;
    consumer.segmentSelected = false;

    const auto typeAt = [&nodes](int i) { return nodes.at(i).impl() ? nodes.at(i).type() : 0; };
    if (!closed) {
        // Control nodes before the first On node end no segment.
        while (first < n && nodes.at(first).impl() && !(typeAt(first) & bxNode::On))
            ++first;
        if (first == n)
            return 0;
        start = first;
    } else if (!(typeAt(0) & bxNode::On)) {
        // Stored from inside the closing segment: the walk starts at the
        // first On node and goes once round, so the closing segment (through
        // the control nodes at the end of the list and those at its start)
        // comes last, as every closed contour's closing segment does, and
        // every segment's leftIdx is the node it starts at.
        // A closed quadratic contour whose last node is a Curve node is
        // malformed: nothing to walk.
        if ((typeAt(0) & bxNode::Off) && (typeAt(n - 1) & bxNode::Curve))
            return 0;
        while (first < n && nodes.at(first).impl() && !(typeAt(first) & bxNode::On))
            ++first;
        if (first < n && nodes.at(first).impl()) {
            start = first;
            end = n + first;
        } else if (typeAt(0) & bxNode::Curve) {
            return 0;  // handles all round: nothing to start from
        } else {
            first = 0;  // a loop of Off nodes: through their midpoints
        }
    }

    for (int i = first; i <= end; ++i) {
        // Three control points in a row are not a segment.
        if (count == 4)
            break;
        if (i == n && !closed)
            break;
        const bxNode& node = nodes.at(i % n);
        // A null entry has no position: the walk ends there.
        if (!node.impl())
            break;
        const int type = node.type();
        w.points[count++] = node.position();
        bool ready = false;
        bool impliedEnd = false;
        if (type & bxNode::On) {
            const bool visitedBefore = lastOnOff != nullptr;
            const bxNode* prevOn = lastOn;
            lastOnOff = &node;
            lastOn = &node;
            ready = count >= 2 && visitedBefore;
            if (ready && prevOn)
                consumer.segmentSelected = consumer.segmentSelected || (prevOn->selected() && node.selected());
            pendingOff = false;
        } else if (type & bxNode::Off) {
            lastOnOff = &node;
            savedOff = node.position();
            if (!pendingOff && count == 1) {
                // The walk starts on an off-curve point: the segment starts
                // at the last node, or halfway to it when it is off-curve.
                if (!closed)
                    break;
                const bxNode& last = nodes.at(n - 1);
                const int lastType = last.impl() ? last.type() : 0;
                if (lastType & bxNode::Curve)
                    break;
                w.points[1] = w.points[0];
                if (!(lastType & bxNode::On))
                    w.points[0] = midPoint(w.points[0], last.position());
                else
                    w.points[0] = last.position();
                count = 2;
            } else if (pendingOff) {
                if (count == 2)
                    w.points[0] = midPoint(w.points[0], w.points[1]);
                else if (count == 3)
                    w.points[2] = midPoint(w.points[2], w.points[1]);
            }
            ready = count > 2;
            impliedEnd = pendingOff;
            pendingOff = true;
            const int nextIndex = i + 1 < n ? i + 1 : (closed ? (i + 1) % n : -1);
            const bxNode* next = nextIndex >= 0 ? &nodes.at(nextIndex) : nullptr;
            const bool nextSelected = next && next->impl() && (next->type() & (bxNode::On | bxNode::Off))
                && next->selected();
            consumer.segmentSelected = lastOn && lastOn->selected() && nextSelected;
        } else {
            pendingOff = false;
        }

        if (!ready || count < 2 || count > 4)
            continue;
        w.setCountPoints(count);
        w.leftIdx = start;
        w.rightIdx = i;
        w.paramT = ordinal;
        if (consumer.useTransform) {
            CurveEx mapped = w;
            mapped.applyTransform(consumer.transform);
            mapped.updateBRect();
            if (consumer.callback)
                consumer.callback(mapped, consumer);
        } else {
            w.updateBRect();
            if (consumer.callback)
                consumer.callback(w, consumer);
        }
        const QPointF end = w.points[count - 1];
        w.points[0] = end;
        count = 1;
        if (impliedEnd) {
            w.points[1] = savedOff;
            count = 2;
        }
        ++ordinal;
        start = i;
        consumer.segmentSelected = false;
    }
    return count;
}

void collectSegments(const QList<bxNode>& nodes, bool closed, int contourIx, QList<CurveEx>& out)
{
    SegmentConsumer consumer;
    consumer.callback = [&out](const CurveEx& segment, SegmentConsumer&) { out.append(segment); };
    forEachSegment(consumer, nodes, closed, contourIx);
}
