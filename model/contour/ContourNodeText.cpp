#include "model/contour/ContourNodeText.h"

#include "model/core/NodeImpl.h"
#include "model/values/Transform.h"

#include <QDebug>
#include <QStringList>

namespace {

const QString kEscaped = QStringLiteral(" :{}'\"\\");

QString escapeName(const QString& name)
{
    QString out;
    out.reserve(name.size() + 4);
    for (const QChar c : name) {
        if (kEscaped.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Splits at every unescaped separator; escapes stay in the pieces.
QStringList splitUnescaped(const QString& text, QChar separator)
{
    QStringList parts;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            current += c;
            current += text.at(++i);
        } else if (c == separator) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

// Drops unescaped braces (and, with dropQuotes, unescaped single quotes)
// and resolves the escapes.
QString unescape(const QString& text, bool dropQuotes)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size())
            out += text.at(++i);
        else if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        else if (dropQuotes && c == QLatin1Char('\''))
            continue;
        else
            out += c;
    }
    return out;
}

void readExpression(const QString& part, bxNode& node, int& flags)
{
    const QStringList pieces = splitUnescaped(part, QLatin1Char(':'));
    if (pieces.size() != 2) {
        qWarning().noquote() << "strange expression:" << part;
        return;
    }
    const QString key = unescape(pieces.at(0), true).trimmed();
    if (key == QLatin1String("n")) {
        node.setName(unescape(pieces.at(1), true));
    } else if (key == QLatin1String("r")) {
        bool ok = false;
        const double r = unescape(pieces.at(1), true).toDouble(&ok);
        if (ok) {
            node.setSmartAngleR(r);
            node.setPropertyFloat(nodekeys::validatedRadius(), r);
            flags |= bxNode::SmartAngle;
        }
    }
}

} // namespace

QString nodeText(const bxNode& node)
{
    const QPointF p = node.position();
    QString text = formatXmlReal(p.x()) + QLatin1Char(' ') + formatXmlReal(p.y());
    const int state = node.nodeState();
    const int type = state & (bxNode::On | bxNode::Off | bxNode::Curve);
    if (type == bxNode::Off)
        text += QLatin1String(" o");
    else if (type == bxNode::Curve)
        text += QLatin1String(" c");
    if (state & bxNode::Smooth)
        text += QLatin1String(" s");
    if (state & bxNode::Hobby)
        text += QLatin1String(" h");
    if (state & bxNode::G2)
        text += QLatin1String(" g2");
    if (state & bxNode::InterpolatedX)
        text += QLatin1String(" sx");
    if (state & bxNode::InterpolatedY)
        text += QLatin1String(" sy");
    if (state & bxNode::SmartAngle)
        text += QStringLiteral(" {r:%1}").arg(formatXmlReal(node.smartAngleR()));
    const QString name = node.name();
    if (!name.isEmpty())
        text += QStringLiteral(" {n:'%1'}").arg(escapeName(name));
    return text;
}

bxNode parseNodeText(const QString& text)
{
    bxNode node = bxNode::create(QPointF(0, 0), bxNode::On);
    const QStringList parts = splitUnescaped(text, QLatin1Char(' '));
    int type = bxNode::On;
    int flags = 0;
    if (parts.size() >= 2)
        node.setPosition(QPointF(parts.at(0).toDouble(), parts.at(1).toDouble()));
    for (int i = 2; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == QLatin1String("o"))
            type = bxNode::Off;
        else if (part == QLatin1String("c"))
            type = bxNode::Curve;
        else if (part == QLatin1String("s"))
            flags |= bxNode::Smooth;
        else if (part == QLatin1String("h"))
            flags |= bxNode::Hobby;
        else if (part == QLatin1String("g2"))
            flags |= bxNode::G2;
        else if (part == QLatin1String("sx"))
            flags |= bxNode::InterpolatedX;
        else if (part == QLatin1String("sy"))
            flags |= bxNode::InterpolatedY;
        else if (part.startsWith(QLatin1Char('{')))
            readExpression(part, node, flags);
    }
    node.setNodeState(type | flags);
    return node;
}
