#include "ui/controls/YVTrimLayout.h"

#include "ui/controls/YGapWidgets.h"

#include <QWidget>

#include <algorithm>
#include <vector>

YVTrimLayout::YVTrimLayout() = default;

YVTrimLayout::YVTrimLayout(QWidget* parent)
    : QVBoxLayout(parent)
{
}

void YVTrimLayout::addWidget(QWidget* w, int priority)
{
    QBoxLayout::addWidget(w, 0, Qt::Alignment());
    setPriority(w, priority);
}

void YVTrimLayout::addTrimSpacer(int height, int priority)
{
    addWidget(new YVTrimSpacerItem(height), priority);
}

void YVTrimLayout::setPriority(QWidget* w, int priority)
{
    const int i = indexOf(w);
    if (i >= 0)
        m_priorities[itemAt(i)] = priority;
}

void YVTrimLayout::setPriority(QLayoutItem* item, int priority)
{
    m_priorities[item] = priority;
}

void YVTrimLayout::setScale(qreal x)
{
    m_scale.apply(this, x);
}

QLayoutItem* YVTrimLayout::takeAt(int index)
{
    QLayoutItem* item = QVBoxLayout::takeAt(index);
    m_priorities.remove(item);
    return item;
}

QSize YVTrimLayout::minimumSize() const
{
    return QSize(QVBoxLayout::minimumSize().width(), 0);
}

void YVTrimLayout::setGeometry(const QRect& r)
{
    QVBoxLayout::setGeometry(r);
    const int available = contentsRect().height();

    std::vector<YVTrimLayoutItem> records;
    for (int i = 0; i < count(); ++i) {
        YVTrimLayoutItem rec;
        rec.item = itemAt(i);
        rec.priority = m_priorities.value(rec.item, -1);
        records.push_back(rec);
    }
    std::stable_sort(records.begin(), records.end());

    int sum = 0;
    bool needSpacing = false;
    const int gap = std::max(spacing(), 0);
    for (const YVTrimLayoutItem& rec : records) {
        QWidget* w = rec.item->widget();
        if (w) {
            if (w->testAttribute(Qt::WA_DontShowOnScreen)) {
                w->hide();
                continue;
            }
            if (needSpacing)
                sum += gap;
            {
                trim::CompactMeasure compact(w);
                sum += trim::minimumLength(w, Qt::Vertical);
                compact.fit(sum, available, Qt::Vertical);
            }
            if (!qobject_cast<YVTrimSpacerItem*>(w))
                needSpacing = true;
            w->setVisible(sum <= available);
        } else {
            sum += rec.item->sizeHint().height();
            needSpacing = false;
        }
    }
}
