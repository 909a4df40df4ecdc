// Decoding of the packed node record: the compact byte form in which the
// block files store a contour's nodes (count, then per node a flag byte, an
// optional extension byte, an optional smart-angle radius and the position
// as deltas from the previous node).

#include "model/contour/ContourImpl.h"

#include "model/contour/Contour.h"
#include "model/core/NodeImpl.h"
#include "model/formats/BlockStreamReader.h"
#include "model/formats/BlockStreamWriter.h"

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

quint8 codeFromType(int type)
{
    switch (type) {
    case bxNode::On: return 1;
    case bxNode::Off: return 2;
    case bxNode::Curve: return 3;
    default: return 0;
    }
}

// The value a packed real decodes to.
float decodedReal(const QByteArray& packed)
{
    QDataStream stream(packed);
    BlockStreamReader reader(&stream);
    return reader.readReal();
}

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

void ContourImpl::resizeNodeList(QList<bxNode>& list, int n)
{
    while (list.size() > n) {
        bxNode gone = list.takeLast();
        if (gone.contourImpl() == this)
            gone.setContour(bxContour());
    }
    while (list.size() < n)
        list.append(bxNode::create());
}

QByteArray ContourImpl::encodeNodesData(QMap<int, QString>& names) const
{
    const BlockStreamWriter coder;
    QByteArray out;
    BlockStreamWriter::appendInt(out, nodes.size());
    // Deltas are taken from the positions as the reader will rebuild them
    // (single precision, snapped), so rounding never accumulates.
    double a = 0, b = 0;
    for (int i = 0; i < nodes.size(); ++i) {
        const bxNode& node = nodes.at(i);
        const QString name = node.name();
        if (!name.isEmpty())
            names.insert(i, name);
        const int state = node.nodeState();
        quint8 flags = codeFromType(state & (bxNode::On | bxNode::Off | bxNode::Curve));
        if (state & bxNode::Smooth)
            flags |= kSmoothBit;
        if (state & bxNode::Hobby)
            flags |= kHobbyBit;
        if (state & bxNode::G2)
            flags |= kG2Bit;
        quint8 ext = 0;
        if (state & bxNode::SmartAngle)
            ext |= kRadius;
        if (state & bxNode::InterpolatedX)
            ext |= kInterpX;
        if (state & bxNode::InterpolatedY)
            ext |= kInterpY;
        const QPointF p = node.position();
        const double dx = p.x() - a, dy = p.y() - b;
        const QByteArray dxBytes = dx != 0 || std::isnan(dx) ? coder.packReal(float(dx)) : QByteArray();
        const QByteArray dyBytes = dy != 0 || std::isnan(dy) ? coder.packReal(float(dy)) : QByteArray();
        if (!dxBytes.isEmpty())
            flags |= kHasDx;
        if (!dyBytes.isEmpty())
            flags |= kHasDy;
        if (ext)
            flags |= kExtension;
        out.append(char(flags));
        if (ext)
            out.append(char(ext));
        if (ext & kRadius)
            coder.appendReal(out, float(node.smartAngleR()));
        out.append(dxBytes);
        out.append(dyBytes);
        if (!dxBytes.isEmpty())
            a = snapDecoded(a + double(decodedReal(dxBytes)));
        if (!dyBytes.isEmpty())
            b = snapDecoded(b + double(decodedReal(dyBytes)));
    }
    return out;
}

bool ContourImpl::decodeNodesData(const QByteArray& bytes, QList<bxNode>& list)
{
    if (bytes.isEmpty())
        return true;
    QDataStream stream(bytes);
    BlockStreamReader reader(&stream);
    // Every node takes at least its flag byte, so a count beyond the bytes
    // left is corrupt: never build more nodes than the record can describe.
    const qint64 stored = reader.readInt();
    const qint64 count = qBound<qint64>(0, stored, reader.bytesLeft());
    const int n = int(count);
    resizeNodeList(list, n);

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
        if (reader.failed()) {
            // The record ended inside this node: keep the nodes read whole.
            resizeNodeList(list, i);
            return false;
        }
        if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl())) {
            // Stored as read: no rounding or snapping of the node setters.
            impl->position = QPointF(a, b);
            impl->index = i;
            impl->state = quint16(state);
        }
        node.setContour(self);
    }
    return !reader.failed() && stored == count;
}
