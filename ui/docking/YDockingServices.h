#pragma once

// What the docking toolkit needs of the objects above it: the panel
// manager that runs every drag, the window manager and the main window that
// parents floating docks and tool bars. Each is registered by its owner when
// it is built; until then the toolkit makes no connection to it and floating
// windows have no parent.

#include <QEvent>
#include <Qt>
#include <QPoint>
#include <QRect>

class QObject;
class QWidget;

// Custom event types of the toolkit.
namespace YEvents {
// Sent synchronously by docks, panels, panel widgets and frame windows to
// themselves when they are destroyed.
constexpr QEvent::Type Destroyed = QEvent::Type(QEvent::User + 100);
// The activation notice of a frame window and of the main window.
constexpr QEvent::Type Activation = QEvent::Type(QEvent::User + 101);
// Sends the destruction notice to the object, through the application's
// event filters and the object's own.
void sendDestructionNotice(QObject* object);
} // namespace YEvents

class YDockingServices {
public:
    static QObject* panelManager();
    static void setPanelManager(QObject* manager);
    static QObject* windowManager();
    static void setWindowManager(QObject* manager);
    static QWidget* mainWindow();
    static void setMainWindow(QWidget* window);

    // Connects the sender's signal to the panel manager's slot (SIGNAL() and
    // SLOT() forms) when a panel manager exists and has that slot.
    static bool connectToPanelManager(QObject* sender, const char* signal, const char* slot);
    static void disconnectFromPanelManager(QObject* sender);
    // Emits the panel manager's showContextMenu (docked, globalPos), when
    // there is a panel manager.
    static void showContextMenu(bool docked, const QPoint& globalPos);
    // Whether a dock repaints at once when a panel leaves it (the panel
    // manager's "updateOnPanelRemove" property; true without a manager).
    static bool updateOnPanelRemove();

    // The keyboard modifiers held now (asked of the window system, not of
    // an event); tests replace the query.
    static Qt::KeyboardModifiers queryKeyboardModifiers();
    static void setModifierQuery(Qt::KeyboardModifiers (*query)());
};

// The available geometry (work area) of the screen holding the point, or of
// the primary screen when none does.
QRect workAreaAt(const QPoint& point);
// A floating window's new top-left snapped to the work area's sides when it
// comes within 15 pixels of them from inside; pushed past them it is left.
QPoint snapToWorkArea(const QPoint& topLeft, const QSize& size, const QRect& area);

// Edge and orientation codes: Qt::Edge bits (1 top, 2 left, 4 right,
// 8 bottom) and Qt::Orientation (1 horizontal, 2 vertical). Left and right
// give vertical; every other edge value gives horizontal.
inline int orientationOfEdge(int edge)
{
    return (edge == 2 || edge == 4) ? 2 : 1;
}
