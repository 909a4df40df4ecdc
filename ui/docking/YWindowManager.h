#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;
class QXmlStreamWriter;
class YDock;
class YFrameWindow;
class YRestoredWindowProvider;
class YToolbar;
class YTab;
class YTabDropArea;
class YWindow;

// The one object that knows every frame window and document window: it
// creates floating frame windows, moves windows between them, merges a
// dragged frame window into another and reports activation and closing.
class YWindowManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool frameActivationNotification MEMBER frameActivationNotification)
public:
    explicit YWindowManager(QWidget* mainWidget);
    ~YWindowManager() override;

    static YWindowManager* createInstance(QWidget* mainWidget);
    static YWindowManager* instance();

    QWidget* mainWidget;
    YFrameWindow* mainFrameWindow = nullptr;
    QList<YFrameWindow*> frameWindowList;
    QList<YWindow*> windowList;
    YWindow* activeWindow = nullptr;
    bool activateNotification = true;
    QPoint dragPos;
    YTabDropArea* pendingDropArea = nullptr;
    YTabDropArea* currentDropArea = nullptr;
    QTimer* dropTimer;
    bool ctrlPressed = false;
    YTabDropArea* suspendedDropArea = nullptr;
    QTimer* ctrlTimer;
    bool frameActivationNotification = true;

    QWidget* activeFrameWindow() const;
    YWindow* createWindow(YFrameWindow* frameWindow, int id, const QString& title, QWidget* widget, bool permanent,
                          bool show);
    void closeWindow(YWindow* window);
    void closeAllWindows();
    void removeAllDocks();
    YWindow* windowById(int id) const;
    YWindow* windowForWidget(QWidget* widget) const;
    int nextWindowId() const;
    YTab* tabForWindow(YWindow* window) const;
    void tileWindows();
    YFrameWindow* createFloatingFrameWindow();

    // The window layout document.
    QString saveState() const;
    void restoreState(const QString& xml, YRestoredWindowProvider* provider, YFrameWindow* targetFrame,
                      bool noNewFrames, bool matchByUid);
    static void writeDock(QXmlStreamWriter& writer, YDock* dock);
    static void writeToolbar(QXmlStreamWriter& writer, YToolbar* toolbar);

    // Called by frame windows.
    Q_INVOKABLE void frameWindowMoved(YFrameWindow* frameWindow, QPoint globalPos);
    Q_INVOKABLE void frameWindowDropped(YFrameWindow* frameWindow, QPoint globalPos);
    Q_INVOKABLE void moveFrameWindowToFront(YFrameWindow* frameWindow);
    // A frame window going away: no list, drop target or window keeps it.
    Q_INVOKABLE void forgetFrameWindow(YFrameWindow* frameWindow);

signals:
    void frameWindowClosed(YFrameWindow* frameWindow);
    void frameWindowClosing(YFrameWindow* frameWindow, bool* request);
    void tabCommandClicked(QPoint, YTab*);
    void windowClosing(YWindow* window, bool* request);
    void windowClosed(YWindow* window);
    void windowActivated(YWindow* window);
    void signalRequestFloatingWindowSize(YWindow* window, QSize* size);
    void signalIconClicked(QPoint, YFrameWindow*);

public slots:
    void activateFrameWindow(YFrameWindow* frameWindow);
    void activateWindow(YWindow* window);
    void undockWindow(YWindow* window);
    void setActivateNotificationEnabled(bool b);
    void onTabActivated(YWindow* window);
    void onTabDragged(YTab* tab, QPoint pos);
    void onTabDropped(YTab* tab, QPoint pos);
    void onTabClosed(YTab* tab);
    void onTabClosing(YTab* tab, bool* request);
    void dropTimerOnTimeout();
    void ctrlTimerOnTimeout();

protected:
    void customEvent(QEvent* event) override;

private:
    void trackDrag(const QPoint& pos);
    void startCtrlTracking();
    void stopCtrlTracking();
    void clearDropState();
    void setDropTarget(YTabDropArea* area, bool delayed);
    YTabDropArea* targetAt(const QPoint& pos) const;
    void placeFloating(YFrameWindow* frame, YFrameWindow* source, YWindow* window, bool emitSize = true);
    void disposeFrameWindow(YFrameWindow* frameWindow);
    // windowClosed, then the window leaves the list and is deleted.
    void releaseWindow(YWindow* window);
    bool isRegistered(YFrameWindow* frameWindow) const { return frameWindowList.contains(frameWindow); }
};
