#pragma once

#include "ui/docking/YPanelState.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>

class QXmlStreamReader;
class QWidget;
class YDesktopDockHost;
class YDock;
class YDockHost;
class YDropArea;
class YDropItem;
class YFrameBaseWindow;
class YPanel;
class YPanelWidget;
class YTab;
class YToolbar;

// The one object that knows the application's dockable panels: it opens,
// activates and closes them, remembers where each was last closed, and runs
// every drag of a tab, panel, dock or tool bar to its drop area.
class YPanelManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool updateOnPanelRemove MEMBER updateOnPanelRemove)
    Q_PROPERTY(QString defaultState READ defaultState WRITE setDefaultState)
public:
    explicit YPanelManager(QWidget* mainWindow);
    ~YPanelManager() override;

    static YPanelManager* createInstance(QWidget* mainWindow);
    static YPanelManager* instance();

    QWidget* mainWindow() const { return mainWindow_; }
    const QList<YDock*>& managedDocks() const { return managedDocks_; }
    QList<YToolbar*> floatingToolbars() const;
    QList<YPanelWidget*>& registeredPanels() { return registeredPanels_; }
    YDropArea* currentDropArea() const;

    QMap<int, YPanelState> panelStates;
    bool updateOnPanelRemove = true;

    Q_INVOKABLE void registerPanel(YPanelWidget* widget);
    Q_INVOKABLE YPanelWidget* registeredPanel(int id) const;
    Q_INVOKABLE YPanelWidget* findPanelWidget(int id) const;
    QList<YPanelWidget*> panels() const;
    Q_INVOKABLE YPanel* findPanel(YPanelWidget* widget) const;
    Q_INVOKABLE bool panelVisible(YPanelWidget* widget) const;
    Q_INVOKABLE YDesktopDockHost* findDesktopDockHost(int screen_index) const;

    // Placement (the opening rules).
    Q_INVOKABLE void openPanel(YPanelWidget* widget, bool preferScreenEdge = false);
    Q_INVOKABLE YPanel* openFloatingPanel(YPanelWidget* widget, Qt::Orientation orientation, Qt::Edge edge);
    Q_INVOKABLE YPanel* openTabbedPanel(YPanelWidget* widget, YPanelWidget* sibling);
    YPanel* openPanelInColumnOf(YPanelWidget* widget, YPanelWidget* other);
    void dockPanelInFrame(YPanelWidget* widget, YFrameBaseWindow* frame, Qt::Edge edge, bool newColumn);
    YPanel* dockPanelOnScreen(YPanelWidget* widget, Qt::Edge edge, bool newColumn, QSize floatingSize,
                              QSize dockedVerticalSize, QSize dockedHorizontalSize);
    Q_INVOKABLE void activatePanel(YPanelWidget* widget, bool open = true, bool preferScreenEdge = false);
    Q_INVOKABLE void closePanel(YPanelWidget* widget);
    Q_INVOKABLE void updateLayout(YPanelWidget* widget);

    // The registry document of remembered placements.
    QString defaultState() const;
    void setDefaultState(const QString& text);
    void readPanels(QXmlStreamReader& reader);
    static QString idsToString(const QList<int>& ids);
    static QList<int> idsFromString(const QString& text);

    // Lookups over the managed docks, first match.
    YTab* findTab(YPanelWidget* widget) const;
    YTab* findTabById(int id) const;
    YPanel* findPanelById(int id) const;
    YPanel* panelOfTab(YTab* tab) const;
    YDock* findDock(YPanelWidget* widget) const;
    YDock* dockOfTab(YTab* tab) const;
    YDock* dockOfPanel(YPanel* panel) const;
    YDropArea* findDropArea(const QPoint& globalPos, int kind) const;

signals:
    void panelClosed(YPanelWidget* widget);
    void showContextMenu(bool on_dock, QPoint);
    void toolbarOpened(YToolbar* toolbar);
    void toolbarClosed(YToolbar* toolbar);
    void desktopClientRectChanged(YDesktopDockHost*, QRect, QRect);

private slots:
    void onToolbarOpened();
    void onToolbarClosed();
    void onToolbarDocked();
    void onToolbarUndocked(Qt::Edge edge);
    void onToolbarDragged(YToolbar* toolbar, QPoint globalPos);
    void onToolbarDropped(YToolbar* toolbar, QPoint globalPos);
    void onDockDragged(YDock* dock, QPoint globalPos);
    void onDockDropped(YDock* dock, QPoint globalPos);
    void onDockCreated(YDock* dock);
    void onDockDestroyed(YDock* dock);
    void onPanelDragged(YPanel* panel, QPoint globalPos);
    void onPanelDropped(YPanel* panel, QPoint globalPos);
    void onTabDragged(YTab* tab, QPoint globalPos);
    void onTabDropped(YTab* tab, QPoint globalPos);
    void onTabClosing(YTab* tab, bool* request);
    void onTabClosed(YTab* tab);

private:
    void trackPanelDrag(YDropItem* item, int permission, const QPoint& globalPos, int kind);
    // Hides and clears the current area; it when it accepts the item.
    YDropArea* takeAcceptingArea(YDropItem* item);
    YPanel* newPanelFor(YPanelWidget* widget, YDock* dock, const YPanelState* state) const;
    QSize needOf(YPanelWidget* widget, const YPanelState& state) const;
    bool hostExists(YDockHost* host) const;
    void addFloatingToolbar(YToolbar* toolbar);
    YPanel* floatNewPanel(YPanel* panel, YDock* dock, const QPoint& globalPos);

    QWidget* mainWindow_;
    QList<YDock*> managedDocks_;
    QList<QPointer<YToolbar>> floatingToolbars_;
    QList<YPanelWidget*> registeredPanels_;
};
