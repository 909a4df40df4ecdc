#include "ui/controls/TrimSupport.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>

namespace trim {

int minimumLength(const QWidget* w, Qt::Orientation o)
{
    const QSize s = w->minimumSizeHint();
    return o == Qt::Horizontal ? s.width() : s.height();
}

CompactMeasure::CompactMeasure(QWidget* w)
    : m_widget(w)
{
    const QVariant v = w->property("compact");
    m_has = v.isValid();
    if (m_has) {
        m_before = v.toBool();
        w->setProperty("compact", false);
    }
}

void CompactMeasure::fit(int& sum, int available, Qt::Orientation o)
{
    if (!m_has || sum <= available)
        return;
    sum -= minimumLength(m_widget, o);
    m_widget->setProperty("compact", true);
    sum += minimumLength(m_widget, o);
}

CompactMeasure::~CompactMeasure()
{
    if (m_has && m_widget->property("compact").toBool() != m_before)
        m_widget->updateGeometry();
}

void ScaleRecord::apply(QLayout* layout, double x)
{
    if (scale == 1.0 && sizes.isEmpty()) {
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* w = layout->itemAt(i)->widget())
                sizes << w->size();
    }
    if (sizes.isEmpty() || x == scale)
        return;
    scale = x;
    int j = 0;
    for (int i = 0; i < layout->count() && j < sizes.size(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        if (!w)
            continue;
        const QSize s = sizes.at(j++);
        w->resize(int(s.width() * x), int(s.height() * x));
    }
}

} // namespace trim
