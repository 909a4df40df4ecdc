#pragma once

// A vertical box layout that never makes its parent taller: widgets are
// decided in priority order (lower numbers first) by the running sum of
// their minimum heights; once the sum passes the height, that widget and
// every less important one are hidden. Widgets that offer `compact` are
// measured in that form before they overflow.

#include "ui/controls/TrimSupport.h"

#include <QHash>
#include <QVBoxLayout>

// The working record of one geometry pass.
struct YVTrimLayoutItem {
    virtual ~YVTrimLayoutItem() = default;
    QLayoutItem* item = nullptr;
    int priority = 0;
    bool operator<(const YVTrimLayoutItem& o) const { return priority < o.priority; }
};

class YVTrimLayout : public QVBoxLayout {
    Q_OBJECT
public:
    YVTrimLayout();
    explicit YVTrimLayout(QWidget* parent);

    void addWidget(QWidget* w, int priority);
    void addTrimSpacer(int height, int priority);
    void setPriority(QWidget* w, int priority);
    void setPriority(QLayoutItem* item, int priority);
    int priority(QLayoutItem* item) const { return m_priorities.value(item, -1); }
    void setScale(qreal x);

    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;
    QLayoutItem* takeAt(int index) override;

private:
    QHash<QLayoutItem*, int> m_priorities;
    trim::ScaleRecord m_scale;
};
