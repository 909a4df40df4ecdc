// Decoding of the packed node record: the compact byte form in which the
// block files store a contour's nodes (count, then per node a flag byte, an
// optional extension byte, an optional smart-angle radius and the position
// as deltas from the previous node).

#include "model/contour/ContourImpl.h"

#include "model/contour/Contour.h"
#include "model/core/NodeImpl.h"
#include "model/formats/BlockStreamReader.h"

#include <QDataStream>

#include <cmath>

namespace {

// Flag byte.
constexpr quint8 kTypeBits = 0x03;
constexpr quint8 kHasDx = 0x04;
constexpr quint8 kHasDy = 0x08;
constexpr quint8 kSmoothBit = 0x10;
constexpr quint8 kHobbyBit = 0x20;
constexpr quint8 kG2Bit = 0x40;
constexpr quint8 kExtension = 0x80;
// Extension byte.
constexpr quint8 kRadius = 0x01;
constexpr quint8 kInterpX = 0x02;
constexpr quint8 kInterpY = 0x04;

int typeFromCode(int code)
{
    switch (code) {
    case 1: return bxNode::On;
    case 2: return bxNode::Off;
    case 3: return bxNode::Curve;
    default: return 0;
    }
}

// Decoded sums that land within 0.001 of a whole number become it; later
// deltas add to the snapped value.
double snapDecoded(double v)
{
    const double r = std::round(v);
    return std::fabs(v - r) < 0.001 ? r : v;
}

} // namespace

void ContourImpl::decodeNodesData(const QByteArray& bytes, QList<bxNode>& list)
{
    if (bytes.isEmpty())
        return;
    QDataStream stream(bytes);
    BlockStreamReader reader(&stream);
    // Every node takes at least its flag byte, so a count beyond the bytes
    // left is corrupt: never build more nodes than the record can describe.
    const qint64 stored = reader.readInt();
    const qint64 count = qBound<qint64>(0, stored, reader.bytesLeft());
    const int n = int(count);

    while (list.size() > n) {
        bxNode gone = list.takeLast();
        if (gone.contourImpl() == this)
            gone.setContour(bxContour());
    }
    while (list.size() < n)
        list.append(bxNode::create());

    const bxContour self(this);
    double a = 0, b = 0;
    for (int i = 0; i < n; ++i) {
        bxNode node = list.at(i);
        const quint8 flags = reader.readByte();
        int state = typeFromCode(flags & kTypeBits);
        if (flags & kSmoothBit)
            state |= bxNode::Smooth;
        if (flags & kHobbyBit)
            state |= bxNode::Hobby;
        if (flags & kG2Bit)
            state |= bxNode::G2;
        if (flags & kExtension) {
            const quint8 ext = reader.readByte();
            if (ext & kRadius) {
                const double r = reader.readReal();
                node.setSmartAngleR(r);
                node.setPropertyFloat(nodekeys::validatedRadius(), r);
                state |= bxNode::SmartAngle;
            }
            if (ext & kInterpX)
                state |= bxNode::InterpolatedX;
            if (ext & kInterpY)
                state |= bxNode::InterpolatedY;
        }
        if (flags & kHasDx)
            a = snapDecoded(a + reader.readReal());
        if (flags & kHasDy)
            b = snapDecoded(b + reader.readReal());
        if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl())) {
            // Stored as read: no rounding or snapping of the node setters.
            impl->position = QPointF(a, b);
            impl->index = i;
            impl->state = quint16(state);
        }
        node.setContour(self);
    }
}
