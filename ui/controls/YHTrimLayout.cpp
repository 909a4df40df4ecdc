#include "ui/controls/YHTrimLayout.h"

#include "ui/controls/YGapWidgets.h"

#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

YHTrimLayout::YHTrimLayout() = default;

YHTrimLayout::YHTrimLayout(QWidget* parent)
    : QHBoxLayout(parent)
{
}

QLayoutItem* YHTrimLayout::itemOf(QWidget* w) const
{
    const int i = indexOf(w);
    return i < 0 ? nullptr : itemAt(i);
}

void YHTrimLayout::addWidget(QWidget* w, int priority, int width)
{
    QBoxLayout::addWidget(w, 0, Qt::Alignment());
    if (QLayoutItem* item = itemOf(w)) {
        m_priorities[item] = priority;
        m_widths[item] = width;
    }
}

void YHTrimLayout::addTrimSpacer(int width, int priority)
{
    addWidget(new YHTrimSpacerItem(width), priority, -1);
}

void YHTrimLayout::setPriority(QWidget* w, int priority)
{
    if (QLayoutItem* item = itemOf(w))
        m_priorities[item] = priority;
}

void YHTrimLayout::setPriority(QLayoutItem* item, int priority)
{
    m_priorities[item] = priority;
}

void YHTrimLayout::setTrimWidth(QWidget* w, int width)
{
    if (QLayoutItem* item = itemOf(w))
        m_widths[item] = width;
}

void YHTrimLayout::setScale(qreal x)
{
    m_scale.apply(this, x);
}

QLayoutItem* YHTrimLayout::takeAt(int index)
{
    QLayoutItem* item = QHBoxLayout::takeAt(index);
    // A later item may reuse the address.
    m_priorities.remove(item);
    m_widths.remove(item);
    return item;
}

QSize YHTrimLayout::minimumSize() const
{
    return QSize(0, QHBoxLayout::minimumSize().height());
}

void YHTrimLayout::setGeometry(const QRect& r)
{
    QHBoxLayout::setGeometry(r);
    const int available = contentsRect().width();

    std::vector<YHTrimLayoutItem> records;
    for (int i = 0; i < count(); ++i) {
        YHTrimLayoutItem rec;
        rec.item = itemAt(i);
        rec.priority = m_priorities.value(rec.item, -1);
        rec.width = m_widths.value(rec.item, -1);
        records.push_back(rec);
    }
    std::stable_sort(records.begin(), records.end());

    // The first priority that overflows; it and every higher one are
    // hidden. Later items never move it, so nothing past it reappears.
    std::optional<int> cutoff;
    int sum = 0;
    bool needSpacing = false;
    const int gap = std::max(spacing(), 0);
    for (const YHTrimLayoutItem& rec : records) {
        if (QWidget* w = rec.item->widget()) {
            if (cutoff)
                continue;
            if (needSpacing)
                sum += gap;
            trim::CompactMeasure compact(w);
            sum += rec.width >= 0 ? rec.width : trim::minimumLength(w, Qt::Horizontal);
            compact.fit(sum, available, Qt::Horizontal);
            if (!qobject_cast<YHTrimSpacerItem*>(w))
                needSpacing = true;
        } else {
            sum += rec.item->sizeHint().width();
            needSpacing = false;
        }
        if (sum > available && !cutoff)
            cutoff = rec.priority;
    }
    for (const YHTrimLayoutItem& rec : records)
        if (QWidget* w = rec.item->widget())
            w->setVisible(!cutoff || rec.priority < *cutoff);
    emit geometryUpdated();
}
