#include "ui/docking/YSplitter.h"

#include <QMouseEvent>

YSplitter::YSplitter(QWidget* parent, int orientation) : YHoverHighlightWidget(parent), orientation(orientation)
{
    setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void YSplitter::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->globalPos(), this);
}
