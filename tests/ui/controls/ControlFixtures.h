#pragma once

// Shared helpers of the control tests: rendering a widget into an image,
// moving the pointer for real, waiting for animations and answering menus.

#include "ui/controls/PopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

namespace controls {

// The widget drawn alone into a transparent image of its size.
inline QImage renderWidget(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Processes events until the condition holds or the time runs out.
inline bool waitUntil(const std::function<bool()>& condition, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(5);
    }
    return true;
}

// Puts the pointer on a point of the widget; the platform sends the enter,
// leave and move events a real pointer would.
inline void pointAt(QWidget* w, const QPoint& p)
{
    QCursor::setPos(w->mapToGlobal(p));
    QCoreApplication::processEvents();
}

// Puts the pointer far away from every window.
inline void pointAway()
{
    QCursor::setPos(QPoint(5000, 5000));
    QCoreApplication::processEvents();
}

inline bool sameColour(QRgb pixel, const QColor& c, int tolerance = 2)
{
    return qAbs(qRed(pixel) - c.red()) <= tolerance && qAbs(qGreen(pixel) - c.green()) <= tolerance &&
        qAbs(qBlue(pixel) - c.blue()) <= tolerance && qAbs(qAlpha(pixel) - c.alpha()) <= tolerance;
}

// Answers every menu opened while it lives: records its entries and its
// position and picks the entry of the given index (or none for -1).
struct MenuAnswer {
    int pick = -1;
    int opened = 0;
    QStringList texts;
    QList<QVariant> data;
    QPoint position;
    QSize sizeHint;
    // The last menu; a temporary one is gone once the call returns.
    QMenu* menu = nullptr;
    std::function<void(QMenu*)> inspect;

    explicit MenuAnswer(int pickIndex = -1)
        : pick(pickIndex)
    {
        setPopupMenuHandler([this](QMenu* m, const QPoint& p) -> QAction* {
            ++opened;
            menu = m;
            position = p;
            sizeHint = m->sizeHint();
            texts.clear();
            data.clear();
            const QList<QAction*> list = m->actions();
            for (QAction* a : list) {
                texts << a->text();
                data << a->data();
            }
            if (inspect)
                inspect(m);
            return pick >= 0 && pick < list.size() ? list.at(pick) : nullptr;
        });
    }
    ~MenuAnswer() { setPopupMenuHandler({}); }
};

} // namespace controls
