#include "ui/controls/YGapWidgets.h"

YGapWidget::YGapWidget(const QSize& size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
