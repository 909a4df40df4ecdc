#include "ui/docking/YDropHighlight.h"

#include <QPainter>

YDropHighlight::YDropHighlight(QWidget* parent, bool accepted)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::ToolTip | Qt::FramelessWindowHint),
      accepted(accepted)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!parent)
        setAttribute(Qt::WA_TranslucentBackground);
}

void YDropHighlight::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), accepted ? QColor(56, 117, 215, 60) : QColor(255, 0, 0, 60));
}
