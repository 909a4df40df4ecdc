#pragma once

#include "ui/docking/YFrameBaseWindow.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

class YDropHighlight;
class YFrameWindow;
class YTab;
class YTabWidget;
class YWindow;

// The one drop area over a frame window's tabs, highlighted while another
// frame window or a tab is dragged over it.
class YTabDropArea {
public:
    explicit YTabDropArea(YFrameWindow* frameWindow) : frameWindow(frameWindow) {}
    ~YTabDropArea();
    YFrameWindow* frameWindow;
    int acceptMask = 1;
    QPointer<YDropHighlight> highlight;

    void setHighlighted(bool on);
};

// What a frame window tells the window manager when it is about to close
// (sent; the manager may set cancel) and when it has closed (posted).
class YFrameWindowEvent : public QEvent {
public:
    static constexpr QEvent::Type Closed = QEvent::Type(1001);
    static constexpr QEvent::Type Closing = QEvent::Type(1002);
    YFrameWindowEvent(int type, YFrameWindow* frameWindow) : QEvent(QEvent::Type(type)), frameWindow(frameWindow) {}
    YFrameWindow* frameWindow;
    bool cancel = false;
};

// The tab widget's style sheet of a frame window at a UI scale.
QString frameWindowTabStyleSheet(double scale);
// The title a frame window shows for a document title.
QString frameWindowTitle(const QString& title);

// A window that shows document windows as tabs and hosts docks and tool
// bars around them. The main frame window sits in the main window; others
// are top-level windows made by the window manager.
class YFrameWindow : public YFrameBaseWindow {
    Q_OBJECT
public:
    YFrameWindow(QObject* windowManager, QWidget* parent, Qt::WindowFlags flags, bool closeWhenEmpty);
    ~YFrameWindow() override;

    QPointer<QObject> windowManager;
    YTabWidget* tabWidget;
    bool closeWhenEmpty;
    YTabDropArea tabDropArea;
    QTimer* dropTimer;
    int isMainWindow = 0;

    QList<YWindow*> windows() const;
    YWindow* currentWindow() const;
    int tabCount() const;
    bool isTabBarVisible() const;
    bool isDockable() const;
    YTab* tabOf(YWindow* window) const;

    void addWindow(YWindow* window);
    void removeWindow(YWindow* window);
    void takeWindow(YWindow* window);
    void closeWindowTab(YWindow* window);
    void onWindowTitleChanged(YWindow* window, const QString& title);
    void setMainFrame(int value);
    void setCurrentWindow(YWindow* window) override;
    void notifyActivated();
    void updateTabBar();
    YTabDropArea* tabDropAreaAt(QPoint globalPos, int mask);

    QSize sizeHint() const override;

    // Called from the main window's event filter: re-activates its central
    // frame window unless the cursor is over the docking interface, else
    // tells the main window that activation changed.
    static void filterEvent(QWidget* mainWindow);
    QRect centralRect(const QRect& free) const override;

signals:
    void tabActivated(YWindow* window);

public slots:
    void dropTimerOnTimeout();
    void tabWidgetOnCurrentChanged(int index);
    void tabWidgetOnTabCloseRequested(int index);
    void onTabClosed(YTab* tab);

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool takeOut(YWindow* window);
};
