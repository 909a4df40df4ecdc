// The registry document: the remembered placements of closed panels as
// one line of XML, written and merged back by the panel manager.

#include "ui/docking/YPanelManager.h"
#include "ui/docking/YDecimal.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {


} // namespace

QString YPanelManager::idsToString(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QList<int> YPanelManager::idsFromString(const QString& text)
{
    QList<int> ids;
    for (const QStringRef& part : text.splitRef(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(decimalOrZero(part));
    return ids;
}

QString YPanelManager::defaultState() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(false);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("PanelManager"));
    for (auto it = panelStates.cbegin(); it != panelStates.cend(); ++it) {
        const YPanelState& s = it.value();
        writer.writeStartElement(QStringLiteral("Panel"));
        auto number = [&](const char* name, int value) {
            writer.writeAttribute(QLatin1String(name), QString::number(value));
        };
        number("id", it.key());
        number("x", s.position.x());
        number("y", s.position.y());
        number("width", s.size.width());
        number("height", s.size.height());
        number("floatingWidth", s.floatingSize.width());
        number("floatingHeight", s.floatingSize.height());
        number("dockEdge", s.dockEdge);
        number("collapsed", s.collapsed ? 1 : 0);
        number("canDock", s.canDock);
        if (!s.siblings.isEmpty())
            writer.writeAttribute(QStringLiteral("siblings"), idsToString(s.siblings));
        if (!s.neighbours.isEmpty())
            writer.writeAttribute(QStringLiteral("neighbours"), idsToString(s.neighbours));
        if (!s.parents.isEmpty())
            writer.writeAttribute(QStringLiteral("parents"), idsToString(s.parents));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return text;
}

void YPanelManager::setDefaultState(const QString& text)
{
    QXmlStreamReader reader(text);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("PanelManager")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Panel"))
                readPanels(reader);
            else
                reader.skipCurrentElement();
        }
    }
}

void YPanelManager::readPanels(QXmlStreamReader& reader)
{
    int id = 0;
    int x = 0, y = 0, width = 100, height = 100, floatingWidth = 100, floatingHeight = 100;
    YPanelState state;
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        const QStringRef name = a.name();
        const QStringRef value = a.value();
        if (name == QLatin1String("id"))
            id = decimalOrZero(value);
        else if (name == QLatin1String("x"))
            x = decimalOrZero(value);
        else if (name == QLatin1String("y"))
            y = decimalOrZero(value);
        else if (name == QLatin1String("width"))
            width = decimalOrZero(value);
        else if (name == QLatin1String("height"))
            height = decimalOrZero(value);
        else if (name == QLatin1String("floatingWidth"))
            floatingWidth = decimalOrZero(value);
        else if (name == QLatin1String("floatingHeight"))
            floatingHeight = decimalOrZero(value);
        else if (name == QLatin1String("dockEdge"))
            state.dockEdge = decimalOrZero(value);
        else if (name == QLatin1String("collapsed"))
            state.collapsed = decimalOrZero(value) != 0;
        else if (name == QLatin1String("canDock"))
            state.canDock = decimalOrZero(value);
        else if (name == QLatin1String("siblings"))
            state.siblings = idsFromString(value.toString());
        else if (name == QLatin1String("neighbours"))
            state.neighbours = idsFromString(value.toString());
        else if (name == QLatin1String("parents"))
            state.parents = idsFromString(value.toString());
    }
    state.position = QPoint(x, y);
    state.size = QSize(width, height);
    state.floatingSize = QSize(floatingWidth, floatingHeight);
    panelStates.insert(id, state);
    // Whatever the element holds is passed over, so that a Panel with
    // content does not end the reading of the ones after it.
    reader.skipCurrentElement();
}
