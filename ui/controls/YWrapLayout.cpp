#include "ui/controls/YWrapLayout.h"

#include "ui/controls/YGapWidgets.h"

#include <QWidget>

YWrapLayout::YWrapLayout() = default;

YWrapLayout::YWrapLayout(QWidget* parent)
    : QLayout(parent)
{
}

YWrapLayout::~YWrapLayout()
{
    qDeleteAll(m_items);
}

void YWrapLayout::setHorizontalSpacing(int v)
{
    m_horizontalSpacing = v;
    invalidate();
}

void YWrapLayout::setVerticalSpacing(int v)
{
    m_verticalSpacing = v;
    invalidate();
}

void YWrapLayout::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    invalidate();
}

void YWrapLayout::setResizeParent(bool on)
{
    m_resizeParent = on;
    invalidate();
}

void YWrapLayout::setWrapMode(WrapMode mode)
{
    m_wrapMode = mode;
    invalidate();
}

void YWrapLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* YWrapLayout::itemAt(int i) const
{
    return i >= 0 && i < m_items.size() ? m_items.at(i) : nullptr;
}

QLayoutItem* YWrapLayout::takeAt(int i)
{
    if (i < 0 || i >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(i);
    invalidate();
    return item;
}

void YWrapLayout::addWrapSpacer(int width)
{
    QLayout::addWidget(new YWrapSpacerItem(width));
}

void YWrapLayout::invalidate()
{
    m_cachedWidth = -1;
    QLayout::invalidate();
}

void YWrapLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    flow(r, false);
}

int YWrapLayout::heightForWidth(int width) const
{
    if (width != m_cachedWidth) {
        m_cachedHeight = flow(QRect(0, 0, width, 0), true);
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

QSize YWrapLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int YWrapLayout::fitToParentWidth()
{
    QWidget* parent = parentWidget();
    return parent ? flow(QRect(0, 0, parent->width(), 0), false) : 0;
}

int YWrapLayout::flow(const QRect& r, bool testOnly) const
{
    const QRect area = r.marginsRemoved(contentsMargins());
    int x = area.left();
    int y = area.top();
    int bottom = area.top();
    int pending = -1;

    for (QLayoutItem* item : m_items)
        if (QWidget* w = item->widget())
            w->resize(item->sizeHint());

    for (int i = 0; i < m_items.size(); ++i) {
        QLayoutItem* item = m_items.at(i);
        QWidget* w = item->widget();
        const bool spacer = qobject_cast<YWrapSpacerItem*>(w) != nullptr;
        if (spacer && x == area.left())
            continue;
        // Explicitly hidden widgets take no room; a widget whose window is
        // not shown yet still counts, so heights asked before showing hold.
        if (w && w->isHidden())
            continue;
        const QSize size = item->sizeHint();
        if (x + size.width() - 1 > area.right()) {
            x = area.left();
            y = bottom + m_verticalSpacing;
            if (spacer)
                continue;
            if (m_wrapMode == WrapAtSpacer && pending >= 0) {
                i = pending;
                pending = -1;
                continue;
            }
        } else if (spacer) {
            pending = i;
        }
        if (!testOnly && w)
            w->move(x, y);
        x += size.width() + (spacer ? 0 : m_horizontalSpacing);
        bottom = qMax(bottom, y + size.height());
    }

    const int needed = bottom + contentsMargins().bottom() - r.top();
    QWidget* parent = parentWidget();
    if (m_resizeParent && !testOnly && parent && bottom != area.height())
        parent->setMinimumSize(0, needed);
    return needed;
}
