// The XML form of a contour (folder packages) and the legacy binary stream
// of older packages (read only).
//
// XML nodes store their position as the difference from the previous node.
// The differences are written rounded; each one is taken from the position
// as written so far, not from the true previous position, so the rounding
// never adds up along the contour.

#include "model/contour/ContourImpl.h"

#include "model/contour/Contour.h"
#include "model/contour/ContourSegments.h"
#include "model/core/CoordinateText.h"
#include "model/core/NodeImpl.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/values/Transform.h"

#include <QDataStream>
#include <QDomElement>
#include <QIODevice>

namespace {

constexpr int LegacyTransform = -68;
constexpr int LegacyNodes = -54;
constexpr int LegacyClosed = -20;

const QString kTrue = QStringLiteral("true");

// The written text and the value it reads back as.
double writeDelta(XmlNode element, const QString& name, double delta)
{
    const QString text = coordinateText(delta);
    const double written = text.toDouble();
    if (written != 0)
        XMLWriterHelper::addAttribute(element, name, text);
    return written;
}

void readXmlNode(const QDomElement& element, bxNode& node, QPointF& running)
{
    const QString type = element.attribute(QStringLiteral("type"), QStringLiteral("on"));
    int state = type == QLatin1String("off") ? bxNode::Off
                : type == QLatin1String("curve") ? bxNode::Curve : bxNode::On;
    if (element.hasAttribute(QStringLiteral("smooth")))
        state |= bxNode::Smooth;
    if (element.hasAttribute(QStringLiteral("hobby")))
        state |= bxNode::Hobby;
    if (element.hasAttribute(QStringLiteral("g2")))
        state |= bxNode::G2;
    if (element.hasAttribute(QStringLiteral("interp_x")))
        state |= bxNode::InterpolatedX;
    if (element.hasAttribute(QStringLiteral("interp_y")))
        state |= bxNode::InterpolatedY;
    // The writer stores the radius as "r"; "radius" is read as well.
    const QString radiusKey = element.hasAttribute(QStringLiteral("r")) ? QStringLiteral("r") : QStringLiteral("radius");
    if (element.hasAttribute(radiusKey)) {
        node.setSmartAngleR(parseXmlReal(element.attribute(radiusKey), 0));
        state |= bxNode::SmartAngle;
    }
    running += QPointF(parseXmlReal(element.attribute(QStringLiteral("x")), 0),
                       parseXmlReal(element.attribute(QStringLiteral("y")), 0));
    if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl())) {
        impl->position = running;
        impl->state = quint16(state);
    }
    node.setName(element.attribute(QStringLiteral("name")));
}

} // namespace

void ContourImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo&)
{
    unpackNodes();
    if (!closed)
        XMLWriterHelper::addAttribute(element, QStringLiteral("closed"), QStringLiteral("0"));
    if (!transform.isIdentity()) {
        XmlNode tx = doc.createElement(QStringLiteral("tx"));
        writeTransformAttributes(tx, transform);
        XMLWriterHelper::appendChild(element, tx);
    }
    QPointF written(0, 0);
    for (const bxNode& node : qAsConst(nodes)) {
        XmlNode child = doc.createElement(QStringLiteral("node"));
        const QPointF p = node.position();
        written.rx() += writeDelta(child, QStringLiteral("x"), p.x() - written.x());
        written.ry() += writeDelta(child, QStringLiteral("y"), p.y() - written.y());
        const int state = node.nodeState();
        const int type = state & (bxNode::On | bxNode::Off | bxNode::Curve);
        if (type == bxNode::Off)
            XMLWriterHelper::addAttribute(child, QStringLiteral("type"), QStringLiteral("off"));
        else if (type == bxNode::Curve)
            XMLWriterHelper::addAttribute(child, QStringLiteral("type"), QStringLiteral("curve"));
        if (state & bxNode::Smooth)
            XMLWriterHelper::addAttribute(child, QStringLiteral("smooth"), kTrue);
        if (state & bxNode::Hobby)
            XMLWriterHelper::addAttribute(child, QStringLiteral("hobby"), kTrue);
        if (state & bxNode::G2)
            XMLWriterHelper::addAttribute(child, QStringLiteral("g2"), kTrue);
        if ((state & bxNode::SmartAngle) && node.smartAngleR() != 0)
            XMLWriterHelper::addAttribute(child, QStringLiteral("r"), coordinateText(node.smartAngleR()));
        if (state & bxNode::InterpolatedX)
            XMLWriterHelper::addAttribute(child, QStringLiteral("interp_x"), kTrue);
        if (state & bxNode::InterpolatedY)
            XMLWriterHelper::addAttribute(child, QStringLiteral("interp_y"), kTrue);
        if (!node.name().isEmpty())
            XMLWriterHelper::addAttribute(child, QStringLiteral("name"), node.name());
        XMLWriterHelper::appendChild(element, child);
    }
}

bool ContourImpl::readXml(const QDomElement& element, StorageInfo&)
{
    // The element gives the whole list: packed nodes of an earlier read go.
    nodesData.clear();
    closed = element.attribute(QStringLiteral("closed"), QStringLiteral("1")).toInt() != 0;
    const QDomElement tx = element.firstChildElement(QStringLiteral("tx"));
    transform = tx.isNull() ? QTransform() : readTransformAttributes(tx);
    QPointF running(0, 0);
    int i = 0;
    for (QDomElement child = element.firstChildElement(QStringLiteral("node")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("node")), ++i) {
        if (i >= nodes.size())
            nodes.append(bxNode::create());
        readXmlNode(child, nodes[i], running);
    }
    resizeNodeList(nodes, i);
    updateIndices();
    clearSegmentCache();
    updateSegments(bxContour(this));
    changed();
    return true;
}

bool ContourImpl::readBin(LegacyBlockReader& reader)
{
    // A read in place (undo) leaves nothing measured from the old nodes.
    nodeGeometryChanged();
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        switch (tag) {
        case LegacyTransform:
            transform = reader.readTransform();
            break;
        case LegacyClosed:
            closed = reader.readUChar() != 0;
            break;
        case LegacyNodes: {
            // Every node takes at least its flag byte.
            const qint64 left = reader.stream()->device() ? reader.stream()->device()->bytesAvailable() : 0;
            const int n = int(qBound<qint64>(0, reader.readInt(), left));
            resizeNodeList(nodes, n);
            const bxContour self(this);
            double a = 0, b = 0;
            int type = bxNode::On;  // what a leading code 0 stands for
            for (int i = 0; i < n && !reader.failed(); ++i) {
                bxNode& node = nodes[i];
                const quint8 flags = reader.readUChar();
                bool smart = false;
                if (flags & 0x80) {
                    const quint8 ext = reader.readUChar();
                    if (ext & 0x01) {
                        const double r = reader.readReal();
                        smart = true;
                        node.setSmartAngleEnbl(true);
                        node.setSmartAngleR(r);
                        node.setPropertyFloat(nodekeys::validatedRadius(), r);
                    }
                }
                if (flags & 0x04)
                    a += reader.readReal();
                if (flags & 0x08)
                    b += reader.readReal();
                switch (flags & 0x03) {
                case 1: type = bxNode::On; break;
                case 2: type = bxNode::Off; break;
                case 3: type = bxNode::Curve; break;
                default: break;  // the type of the previous node
                }
                int state = type | (smart ? bxNode::SmartAngle : 0);
                if (flags & 0x10)
                    state |= bxNode::Smooth;
                if (flags & 0x20)
                    state |= bxNode::Hobby;
                if (flags & 0x40)
                    state |= bxNode::G2;
                if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl())) {
                    impl->position = QPointF(a, b);
                    impl->state = quint16(state);
                    impl->index = i;
                }
                node.setContour(self);
            }
            if (reader.failed())
                resizeNodeList(nodes, 0);
            break;
        }
        default:
            if (!reader.skipRecord(tag, length))
                return false;
            break;
        }
    }
    return !reader.failed();
}
