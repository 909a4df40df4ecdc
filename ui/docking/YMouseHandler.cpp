#include "ui/docking/YMouseHandler.h"

#include <QCoreApplication>
#include <QMouseEvent>

YMouseHandler::YMouseHandler(QObject* parent) : QObject(parent) {}

bool YMouseHandler::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit mousePress(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        emit mouseRelease(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        emit mouseMove(static_cast<QMouseEvent*>(event));
        break;
    default:
        return false;
    }
    return event->isAccepted();
}

void YMouseHandler::installOnApplication(QObject* object)
{
    QObject* filter = object ? object : this;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Qt keeps one entry per filter: removing first avoids a doubled one
        // and moves the filter to the front.
        app->removeEventFilter(filter);
        app->installEventFilter(filter);
    }
}

void YMouseHandler::removeFromApplication(QObject* object)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(object ? object : this);
}
