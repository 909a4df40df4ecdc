#include "ui/controls/YTrimLayout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

bool isSpacer(QLayoutItem* item)
{
    return item->spacerItem() != nullptr;
}

bool isStretch(QLayoutItem* item)
{
    return isSpacer(item) && item->sizeHint() == QSize(0, 0);
}

bool isFixedSpacer(QLayoutItem* item)
{
    return isSpacer(item) && item->sizeHint() != QSize(0, 0);
}

} // namespace

YTrimLayout::YTrimLayout(Qt::Orientation orientation, QWidget* parent)
    : QLayout(parent)
    , m_orientation(orientation)
{
}

YTrimLayout::~YTrimLayout()
{
    for (const Entry& e : m_entries)
        delete e.item;
}

void YTrimLayout::addItem(QLayoutItem* item)
{
    addItem(item, 0);
}

void YTrimLayout::addItem(QLayoutItem* item, int priority)
{
    m_entries.append({item, priority});
    invalidate();
}

void YTrimLayout::addWidget(QWidget* w, int priority)
{
    QLayout::addWidget(w);
    for (Entry& e : m_entries)
        if (e.item->widget() == w) {
            e.priority = priority;
            break;
        }
}

void YTrimLayout::addSpacing(int size, int priority)
{
    const bool h = m_orientation == Qt::Horizontal;
    addItem(new QSpacerItem(h ? size : 0, h ? 0 : size, QSizePolicy::Fixed, QSizePolicy::Fixed), priority);
}

void YTrimLayout::addStretch()
{
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void YTrimLayout::setPriority(QLayoutItem* item, int priority)
{
    for (Entry& e : m_entries)
        if (e.item == item) {
            e.priority = priority;
            invalidate();
            return;
        }
}

void YTrimLayout::setScale(qreal x)
{
    m_scale.apply(this, x);
}

QLayoutItem* YTrimLayout::itemAt(int i) const
{
    return i >= 0 && i < m_entries.size() ? m_entries.at(i).item : nullptr;
}

QLayoutItem* YTrimLayout::takeAt(int i)
{
    if (i < 0 || i >= m_entries.size())
        return nullptr;
    QLayoutItem* item = m_entries.takeAt(i).item;
    invalidate();
    return item;
}

int YTrimLayout::along(const QSize& s) const
{
    return m_orientation == Qt::Horizontal ? s.width() : s.height();
}

int YTrimLayout::gap() const
{
    return std::max(spacing(), 0);
}

QSize YTrimLayout::minimumSize() const
{
    std::vector<Entry> sorted(m_entries.begin(), m_entries.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (isSpacer(a.item) != isSpacer(b.item))
            return isSpacer(a.item);
        return a.priority < b.priority;
    });
    QSize size;
    for (const Entry& e : sorted)
        if (!isSpacer(e.item)) {
            size = size.expandedTo(e.item->minimumSize());
            break;
        }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void YTrimLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    const QRect area = r.marginsRemoved(contentsMargins());
    if (m_entries.isEmpty())
        return;
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? area.width() : area.height();

    // Selection: most important first while the running total fits.
    std::vector<bool> trimmed(m_entries.size(), true);
    std::vector<int> pending(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i)
        pending[i] = i;
    std::stable_sort(pending.begin(), pending.end(),
                     [&](int a, int b) { return m_entries.at(a).priority < m_entries.at(b).priority; });
    int total = 0, used = 0, widgets = 0, fixed = 0;
    for (int i : pending) {
        QLayoutItem* item = m_entries.at(i).item;
        int itemLength = 0;
        if (QWidget* w = item->widget())
            itemLength = along(w->sizeHint());
        else if (isFixedSpacer(item))
            itemLength = along(item->sizeHint());
        total += itemLength;
        if (total > length)
            break;
        if (item->widget()) {
            ++widgets;
            total += gap();
        } else if (isFixedSpacer(item)) {
            ++fixed;
        }
        trimmed[i] = false;
        used += itemLength;
    }

    int stretches = 0;
    for (int i = 0; i < m_entries.size(); ++i)
        stretches += !trimmed[i] && isStretch(m_entries.at(i).item);
    const int gaps = std::max(widgets - stretches - fixed - 1, 0);
    const int stretchLength = stretches ? (length - gap() * gaps - used) / stretches : 0;

    // Placement in layout order.
    int pos = horizontal ? area.left() : area.top();
    bool afterWidget = false;
    for (int i = 0; i < m_entries.size(); ++i) {
        QLayoutItem* item = m_entries.at(i).item;
        QWidget* w = item->widget();
        if (trimmed[i]) {
            if (w)
                w->hide();
        } else if (w) {
            if (afterWidget)
                pos += gap();
            w->show();
            const QSize hint = item->sizeHint();
            w->setGeometry(horizontal ? QRect(QPoint(pos, area.top()), hint) : QRect(QPoint(area.left(), pos), hint));
            afterWidget = true;
            pos += along(w->sizeHint());
        } else if (isFixedSpacer(item)) {
            pos += along(item->sizeHint());
            afterWidget = false;
        } else if (isStretch(item)) {
            pos += stretchLength;
            afterWidget = false;
        }
    }
}
