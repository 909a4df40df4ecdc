// The window layout document: every frame window with its documents, every
// dock with its columns, panels and panel widgets, and every tool bar, as one
// line of XML written and rebuilt by the window manager.

#include "ui/docking/YDock.h"
#include "ui/docking/YDecimal.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelManager.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YRestoredWindowProvider.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YToolbar.h"
#include "ui/docking/YWindow.h"
#include "ui/docking/YWindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr int unplaced = -1000;
constexpr int keptOnScreen = 20;

void writeInt(QXmlStreamWriter& w, const char* name, int value)
{
    w.writeAttribute(QLatin1String(name), QString::number(value));
}


int intAttribute(const QXmlStreamAttributes& a, const char* name, int fallback)
{
    const QLatin1String key(name);
    return a.hasAttribute(key) ? decimalOrZero(a.value(key)) : fallback;
}

bool isEdge(int edge)
{
    return edge == Qt::TopEdge || edge == Qt::LeftEdge || edge == Qt::RightEdge || edge == Qt::BottomEdge;
}

QRect defaultWorkArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The top-left for a window of the size whose saved place is (x, y), or at
// the default work area's corner for the edge when it has none, with at
// least 20 pixels kept on the work area.
QPoint placeOnScreen(int x, int y, const QSize& size, int edge)
{
    QRect area;
    if (x == unplaced && y == unplaced) {
        area = defaultWorkArea();
        x = area.left();
        y = area.top();
        if (edge == Qt::RightEdge)
            x = area.right() - size.width();
        if (edge == Qt::BottomEdge)
            y = area.bottom() - size.height();
    } else {
        area = workAreaAt(QPoint(x, y));
    }
    if (x > area.right() - keptOnScreen)
        x = area.right() - keptOnScreen;
    if (y > area.bottom() - keptOnScreen)
        y = area.bottom() - keptOnScreen;
    if (x + size.width() < area.left() + keptOnScreen)
        x = area.left() + keptOnScreen - size.width();
    if (y + size.height() < area.top() + keptOnScreen)
        y = area.top() + keptOnScreen - size.height();
    return QPoint(x, y);
}

// Takes the widget's tab out of whatever panel shows it now, so that the
// restored tab is its only one.
void takeOutExistingTab(YPanelWidget* widget, const QList<QList<YPanel*>>& building)
{
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        auto* panel = qobject_cast<YPanel*>(w);
        if (!panel)
            continue;
        const int index = panel->indexOf(widget);
        if (index < 0)
            return;
        YTab* tab = panel->tabWidget->tab(index);
        bool inProgress = false;
        for (const QList<YPanel*>& column : building)
            inProgress = inProgress || column.contains(panel);
        // A panel still being read is not in a dock yet: it only loses the
        // tab (and is dropped later when left empty).
        if (!inProgress)
            panel->tabRemoving(tab);
        panel->tabWidget->removeTab(tab);
        if (!inProgress)
            panel->tabRemoved(tab);
        delete tab;
        return;
    }
}

class LayoutReader {
public:
    LayoutReader(YWindowManager* manager, const QString& xml, YRestoredWindowProvider* provider,
                 YFrameWindow* target, bool noNewFrames, bool matchByUid)
        : manager(manager), reader(xml), provider(provider), target(target), noNewFrames(noNewFrames),
          matchByUid(matchByUid)
    {
    }

    void run()
    {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("WindowManager")) {
                reader.skipCurrentElement();
                continue;
            }
            readWindowManager();
            return;
        }
    }

private:
    YWindowManager* manager;
    QXmlStreamReader reader;
    YRestoredWindowProvider* provider;
    YFrameWindow* target;
    bool noNewFrames;
    bool matchByUid;
    YFrameWindow* frame = nullptr;
    YDock* dock = nullptr;
    QList<QList<YPanel*>> columns;
    int columnIndex = 0;
    YPanel* panel = nullptr;
    YPanelWidget* activeWidget = nullptr;

    void readWindowManager()
    {
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("FrameWindow")) {
                readFrameWindow();
            } else if (name == QLatin1String("Dock")) {
                frame = nullptr;
                readDock();
            } else if (name == QLatin1String("Toolbar")) {
                frame = nullptr;
                readToolbar();
            } else if (name == QLatin1String("Desktop")) {
                readDesktop();
            } else {
                reader.skipCurrentElement();
            }
        }
    }

    void readFrameWindow()
    {
        const QXmlStreamAttributes a = reader.attributes();
        const int x = intAttribute(a, "x", 0);
        const int y = intAttribute(a, "y", 0);
        const int width = intAttribute(a, "width", 200);
        const int height = intAttribute(a, "height", 200);
        const QString uid = a.value(QLatin1String("uid")).toString();
        frame = nullptr;
        if (target) {
            frame = target;
        } else if (matchByUid) {
            if (!uid.isEmpty())
                for (YFrameWindow* f : manager->frameWindowList)
                    if (f->uid == uid) {
                        frame = f;
                        break;
                    }
        } else if (!noNewFrames) {
            frame = manager->createFloatingFrameWindow();
            // Kept reachable like docks and tool bars: a window saved on a
            // monitor that is gone comes back on the nearest work area.
            frame->move(placeOnScreen(x, y, QSize(width, height), 0));
            frame->resize(width, height);
            frame->show();
        }
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("Dock"))
                readDock();
            else if (name == QLatin1String("Toolbar"))
                readToolbar();
            else
                reader.skipCurrentElement(); // Window elements restore nothing
        }
        if (frame)
            frame->activateWindow();
    }

    void readDesktop()
    {
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("Toolbar"))
                readToolbar();
            else if (name == QLatin1String("Dock"))
                readDock();
            else
                reader.skipCurrentElement();
        }
    }

    void readDock()
    {
        const QXmlStreamAttributes a = reader.attributes();
        const int edge = intAttribute(a, "edge", 0);
        const int dockedEdges = intAttribute(a, "dockedEdges", 0);
        int x = intAttribute(a, "x", unplaced);
        int y = intAttribute(a, "y", unplaced);
        const int width = intAttribute(a, "width", 2);
        const int height = intAttribute(a, "height", 2);
        // Nothing to restore into: an empty dock, or a docked one without a
        // valid edge of its frame window.
        if ((width == 2 && height == 2) || (frame && !isEdge(edge))) {
            reader.skipCurrentElement();
            return;
        }
        if (frame) {
            dock = frame->dockAt(edge);
            dock->dockedEdges = dockedEdges;
        } else {
            dock = new YDock(Qt::Vertical);
            dock->move(placeOnScreen(x, y, QSize(width, height), edge));
        }
        dock->resize(width, height);
        dock->show();

        columnIndex = 0;
        bool looseSections = false;
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("Column")) {
                columns.append(QList<YPanel*>());
                columnIndex = columns.size() - 1;
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("Section"))
                        readSection();
                    else
                        reader.skipCurrentElement();
                }
            } else if (name == QLatin1String("Section")) {
                if (!looseSections) {
                    columns.append(QList<YPanel*>());
                    columnIndex = columns.size() - 1;
                    looseSections = true;
                }
                readSection();
            } else {
                reader.skipCurrentElement();
            }
        }

        // Panels none of whose widgets came back are dropped.
        for (QList<YPanel*>& column : columns) {
            for (int i = column.size() - 1; i >= 0; --i) {
                if (column[i]->tabWidget->count() == 0) {
                    column[i]->dock = nullptr;
                    delete column[i];
                    column.removeAt(i);
                }
            }
        }
        if (!columns.isEmpty() && dock->columns.isEmpty())
            dock->insertColumn(0);
        for (int i = 1; i < columns.size(); ++i)
            dock->insertColumn(dock->columns.size());
        for (int i = 0; i < columns.size(); ++i)
            if (!columns[i].isEmpty())
                dock->appendPanels(i, columns[i]);
        columns.clear();
        if (dock->panelCount() == 0 && dock->edgeIndex == 0)
            dock->deleteLater();
        dock = nullptr;
    }

    void readSection()
    {
        const QXmlStreamAttributes a = reader.attributes();
        const QSize size(intAttribute(a, "width", 100), intAttribute(a, "height", 100));
        const QSize floating(intAttribute(a, "floatingWidth", 100), intAttribute(a, "floatingHeight", 100));
        const QSize vertical(intAttribute(a, "dockedVerticalWidth", -1), intAttribute(a, "dockedVerticalHeight", -1));
        const QSize horizontal(intAttribute(a, "dockedHorizontalWidth", -1),
                               intAttribute(a, "dockedHorizontalHeight", -1));
        const bool collapsed = intAttribute(a, "collapsed", 0) != 0;
        const int canDock = intAttribute(a, "canDock", 1);
        panel = new YPanel(dock, size, floating, collapsed);
        if (canDock != panel->canDock) {
            panel->canDock = canDock;
            panel->update();
        }
        if (horizontal.width() > 0 && horizontal.height() > 0)
            panel->dockedHorizontalSize = horizontal;
        if (vertical.width() > 0 && vertical.height() > 0)
            panel->dockedVerticalSize = vertical;
        // The panel is listed before its tabs are read, so that a widget
        // named twice is taken out of it like out of any building panel.
        columns[columnIndex].append(panel);
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Panel"))
                readPanel();
            else
                reader.skipCurrentElement();
        }
        if (activeWidget)
            panel->setCurrentWidget(activeWidget);
        panel = nullptr;
    }

    void readPanel()
    {
        const QXmlStreamAttributes a = reader.attributes();
        const int id = intAttribute(a, "id", 0);
        const QSize floating(intAttribute(a, "floatingWidth", -1), intAttribute(a, "floatingHeight", -1));
        const QSize vertical(intAttribute(a, "dockedVerticalWidth", -1), intAttribute(a, "dockedVerticalHeight", -1));
        const QSize horizontal(intAttribute(a, "dockedHorizontalWidth", -1),
                               intAttribute(a, "dockedHorizontalHeight", -1));
        const QString title = a.value(QLatin1String("title")).toString();
        const bool active = intAttribute(a, "active", 0) != 0;
        QMap<QString, QVariant> properties;
        for (const QXmlStreamAttribute& attribute : a) {
            const QString name = attribute.name().toString();
            if (name.startsWith(QLatin1String("prop.")) && name.size() > 5)
                properties.insert(name.mid(5), attribute.value().toString());
        }
        // Whatever the element holds is passed over, so that content in it
        // does not end the reading of what follows.
        reader.skipCurrentElement();
        YPanelWidget* widget = provider ? provider->restoredPanel(id) : nullptr;
        if (!widget || !panel)
            return;
        widget->properties = properties;
        takeOutExistingTab(widget, columns);
        auto* tab = new YTab(widget, title, false);
        tab->floatingSize = floating;
        tab->dockedVerticalSize = vertical;
        tab->dockedHorizontalSize = horizontal;
        panel->addTab(tab);
        widget->propertiesRestored();
        if (active)
            activeWidget = widget;
    }

    void readToolbar()
    {
        int id = 0, dockEdge = 0, orientation = 0, x = unplaced, y = unplaced;
        bool visible = true;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QStringRef name = attribute.name();
            const QStringRef value = attribute.value();
            if (name == QLatin1String("id")) {
                id = decimalOrZero(value);
            } else if (name == QLatin1String("visible")) {
                visible = value == QLatin1String("true");
            } else if (name == QLatin1String("dockEdge")) {
                dockEdge = decimalOrZero(value);
                if (orientation == 0)
                    orientation = (dockEdge == 1 || dockEdge == 8) ? 1 : 2;
            } else if (name == QLatin1String("orientation")) {
                orientation = decimalOrZero(value);
            } else if (name == QLatin1String("x")) {
                x = decimalOrZero(value);
            } else if (name == QLatin1String("y")) {
                y = decimalOrZero(value);
            }
        }
        reader.skipCurrentElement();
        if (!provider)
            return;
        if (frame) {
            // A tool bar docked at no valid edge has nowhere to go.
            if (!isEdge(dockEdge))
                return;
            if (YToolbar* toolbar = provider->restoredFrameToolbar(id, frame, dockEdge)) {
                toolbar->setOpen(false);
                frame->addToolbar(toolbar, dockEdge);
                toolbar->setOpen(true);
            }
            return;
        }
        YToolbar* toolbar = provider->restoredToolbar(id, orientation);
        if (!toolbar)
            return;
        if (x == unplaced && y == unplaced) {
            const QRect area = defaultWorkArea();
            x = area.left();
            y = area.top();
            if (dockEdge == Qt::RightEdge)
                x = area.right() - toolbar->floatingSize().width();
            if (dockEdge == Qt::BottomEdge)
                y = area.bottom() - toolbar->floatingSize().height();
        }
        toolbar->setOrientation(orientation, true);
        toolbar->undock(QPoint(x, y));
        toolbar->setOpen(visible);
    }
};

} // namespace

// Writing -----------------------------------------------------------------------

void YWindowManager::writeToolbar(QXmlStreamWriter& w, YToolbar* toolbar)
{
    if (!toolbar)
        return;
    w.writeStartElement(QStringLiteral("Toolbar"));
    writeInt(w, "id", toolbar->id);
    w.writeAttribute(QStringLiteral("visible"), toolbar->isVisible() ? QStringLiteral("true") : QStringLiteral("false"));
    if (toolbar->dockEdge != 0) {
        writeInt(w, "dockEdge", toolbar->dockEdge);
    } else {
        writeInt(w, "x", toolbar->x());
        writeInt(w, "y", toolbar->y());
        writeInt(w, "orientation", toolbar->orientation);
    }
    w.writeEndElement();
}

void YWindowManager::writeDock(QXmlStreamWriter& w, YDock* dock)
{
    if (!dock || dock->panelCount() == 0 || (dock->width() == 2 && dock->height() == 2))
        return;
    w.writeStartElement(QStringLiteral("Dock"));
    if (dock->edgeIndex != 0) {
        writeInt(w, "edge", YDock::edgeFromIndex(dock->edgeIndex));
        writeInt(w, "dockedEdges", dock->dockedEdges);
    } else {
        writeInt(w, "x", dock->x());
        writeInt(w, "y", dock->y());
    }
    writeInt(w, "width", dock->width());
    writeInt(w, "height", dock->height());
    for (const QList<YPanel*>& column : dock->columns) {
        w.writeStartElement(QStringLiteral("Column"));
        for (YPanel* panel : column) {
            w.writeStartElement(QStringLiteral("Section"));
            const QSize size = panel->placementSize();
            writeInt(w, "width", size.width());
            writeInt(w, "height", size.height());
            writeInt(w, "floatingWidth", panel->floatingSize.width());
            writeInt(w, "floatingHeight", panel->floatingSize.height());
            writeInt(w, "dockedVerticalWidth", panel->dockedVerticalSize.width());
            writeInt(w, "dockedVerticalHeight", panel->dockedVerticalSize.height());
            writeInt(w, "dockedHorizontalWidth", panel->dockedHorizontalSize.width());
            writeInt(w, "dockedHorizontalHeight", panel->dockedHorizontalSize.height());
            writeInt(w, "collapsed", panel->collapsed ? 1 : 0);
            writeInt(w, "canDock", panel->canDock);
            YTab* current = panel->currentTab();
            for (YTab* tab : panel->tabs()) {
                auto* widget = qobject_cast<YPanelWidget*>(tab->widget);
                if (!widget)
                    continue;
                w.writeStartElement(QStringLiteral("Panel"));
                writeInt(w, "id", widget->id);
                w.writeAttribute(QStringLiteral("title"), widget->title);
                writeInt(w, "active", tab == current ? 1 : 0);
                writeInt(w, "floatingWidth", tab->floatingSize.width());
                writeInt(w, "floatingHeight", tab->floatingSize.height());
                writeInt(w, "dockedVerticalWidth", tab->dockedVerticalSize.width());
                writeInt(w, "dockedVerticalHeight", tab->dockedVerticalSize.height());
                writeInt(w, "dockedHorizontalWidth", tab->dockedHorizontalSize.width());
                writeInt(w, "dockedHorizontalHeight", tab->dockedHorizontalSize.height());
                for (auto it = widget->properties.cbegin(); it != widget->properties.cend(); ++it)
                    w.writeAttribute(QStringLiteral("prop.") + it.key(), it.value().toString());
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

QString YWindowManager::saveState() const
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("WindowManager"));
    for (YFrameWindow* frame : frameWindowList) {
        w.writeStartElement(QStringLiteral("FrameWindow"));
        const bool isMain = frame == mainFrameWindow;
        const QWidget* placed = isMain && mainWidget ? mainWidget : frame;
        writeInt(w, "x", placed->x());
        writeInt(w, "y", placed->y());
        writeInt(w, "width", placed->width());
        writeInt(w, "height", placed->height());
        writeInt(w, "mainWindow", isMain ? 1 : 0);
        if (!isMain)
            w.writeAttribute(QStringLiteral("uid"), frame->uid);
        YWindow* current = frame->currentWindow();
        for (YWindow* window : frame->windows()) {
            if (!window)
                continue;
            w.writeStartElement(QStringLiteral("Window"));
            writeInt(w, "id", window->id);
            w.writeAttribute(QStringLiteral("title"), window->title);
            writeInt(w, "permanent", window->permanent ? 1 : 0);
            writeInt(w, "active", window == current ? 1 : 0);
            w.writeEndElement();
        }
        for (YDock* dock : frame->docks())
            writeDock(w, dock);
        for (YToolbar* toolbar : frame->toolbars())
            writeToolbar(w, toolbar);
        w.writeEndElement();
    }
    if (auto* panels = qobject_cast<YPanelManager*>(YDockingServices::panelManager())) {
        for (YDock* dock : panels->managedDocks())
            if (dock->edgeIndex == 0)
                writeDock(w, dock);
        for (YToolbar* toolbar : panels->floatingToolbars())
            if (toolbar->dockEdge == 0)
                writeToolbar(w, toolbar);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

void YWindowManager::restoreState(const QString& xml, YRestoredWindowProvider* provider, YFrameWindow* targetFrame,
                                  bool noNewFrames, bool matchByUid)
{
    LayoutReader(this, xml, provider, targetFrame, noNewFrames, matchByUid).run();
}
