#include "ui/docking/YDockingServices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMetaMethod>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace {

struct Services {
    QPointer<QObject> panelManager;
    QPointer<QObject> windowManager;
    QPointer<QWidget> mainWindow;
};

Services& services()
{
    static Services s;
    return s;
}

} // namespace

void YEvents::sendDestructionNotice(QObject* object)
{
    QEvent notice(Destroyed);
    QCoreApplication::sendEvent(object, &notice);
}

QObject* YDockingServices::panelManager() { return services().panelManager; }
void YDockingServices::setPanelManager(QObject* manager) { services().panelManager = manager; }
QObject* YDockingServices::windowManager() { return services().windowManager; }
void YDockingServices::setWindowManager(QObject* manager) { services().windowManager = manager; }
QWidget* YDockingServices::mainWindow() { return services().mainWindow; }
void YDockingServices::setMainWindow(QWidget* window) { services().mainWindow = window; }

bool YDockingServices::connectToPanelManager(QObject* sender, const char* signal, const char* slot)
{
    QObject* manager = panelManager();
    if (!manager || !sender || !signal || !slot)
        return false;
    // SLOT() prefixes the signature with a code character.
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    if (manager->metaObject()->indexOfSlot(signature.constData()) < 0)
        return false;
    return QObject::connect(sender, signal, manager, slot);
}

void YDockingServices::disconnectFromPanelManager(QObject* sender)
{
    if (QObject* manager = panelManager())
        QObject::disconnect(sender, nullptr, manager, nullptr);
}

void YDockingServices::showContextMenu(bool docked, const QPoint& globalPos)
{
    QObject* manager = panelManager();
    if (!manager || manager->metaObject()->indexOfMethod("showContextMenu(bool,QPoint)") < 0)
        return;
    QMetaObject::invokeMethod(manager, "showContextMenu", Qt::DirectConnection, Q_ARG(bool, docked),
                              Q_ARG(QPoint, globalPos));
}

bool YDockingServices::updateOnPanelRemove()
{
    QObject* manager = panelManager();
    if (!manager)
        return true;
    const QVariant v = manager->property("updateOnPanelRemove");
    return v.isValid() ? v.toBool() : true;
}

QRect workAreaAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint snapToWorkArea(const QPoint& p, const QSize& size, const QRect& area)
{
    constexpr int reach = 15;
    QPoint q = p;
    if (area.left() < p.x() && p.x() < area.left() + reach)
        q.setX(area.left());
    if (area.right() - (reach - 1) < p.x() + size.width() && p.x() + size.width() < area.right() + 1)
        q.setX(area.right() + 1 - size.width());
    if (area.top() < p.y() && p.y() < area.top() + reach)
        q.setY(area.top());
    if (area.bottom() - (reach - 1) < p.y() + size.height() && p.y() + size.height() < area.bottom() + 1)
        q.setY(area.bottom() + 1 - size.height());
    return q;
}

namespace {
Qt::KeyboardModifiers liveModifiers()
{
    return QGuiApplication::queryKeyboardModifiers();
}
Qt::KeyboardModifiers (*modifierQuery)() = liveModifiers;
} // namespace

Qt::KeyboardModifiers YDockingServices::queryKeyboardModifiers()
{
    return modifierQuery();
}

void YDockingServices::setModifierQuery(Qt::KeyboardModifiers (*query)())
{
    modifierQuery = query ? query : liveModifiers;
}
