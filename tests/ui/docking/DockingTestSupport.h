#pragma once

// Helpers for driving the docking toolkit through real mouse events.

#include "ui/docking/YDockingServices.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace dockingtest {

// Keyboard modifiers that drags read while a test holds them; the live
// query comes back when the holder goes.
struct HeldModifiers {
    HeldModifiers() { YDockingServices::setModifierQuery(&query); }
    ~HeldModifiers() { YDockingServices::setModifierQuery(nullptr); }
    void set(Qt::KeyboardModifiers m) { held() = m; }
    static Qt::KeyboardModifiers& held()
    {
        static Qt::KeyboardModifiers value = Qt::NoModifier;
        return value;
    }
    static Qt::KeyboardModifiers query() { return held(); }
};

// Sends a mouse event at a point of the widget through the application,
// so that application-wide event filters see it as they would a real one.
inline bool sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

inline void press(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

inline void move(QWidget* w, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void release(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// The widget rendered on a white ground.
inline QImage render(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour a flat fill of `rgba` gives over white.
inline QColor overWhite(const QColor& c)
{
    const double a = c.alphaF();
    auto mix = [a](int v) { return int(v * a + 255 * (1 - a) + 0.5); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace dockingtest

namespace dockingtest {

// A mouse event at a global point, delivered to the widget.
inline void sendGlobal(QWidget* widget, QEvent::Type type, const QPoint& globalPos, Qt::MouseButton button,
                       Qt::MouseButtons buttons)
{
    QMouseEvent event(type, widget->mapFromGlobal(globalPos), globalPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace dockingtest
