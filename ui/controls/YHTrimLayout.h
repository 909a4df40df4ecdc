#pragma once

// A horizontal box layout that never makes its parent wider: when the
// widgets do not fit it switches widgets that offer `compact` into that
// form and then hides whole priorities, least important (highest number)
// first. Items without a priority count as -1.

#include "ui/controls/TrimSupport.h"

#include <QHBoxLayout>
#include <QHash>

// The working record of one geometry pass.
struct YHTrimLayoutItem {
    virtual ~YHTrimLayoutItem() = default;
    QLayoutItem* item = nullptr;
    int priority = 0;
    int width = -1;
    bool operator<(const YHTrimLayoutItem& o) const { return priority < o.priority; }
};

class YHTrimLayout : public QHBoxLayout {
    Q_OBJECT
public:
    YHTrimLayout();
    explicit YHTrimLayout(QWidget* parent);

    // Adds without stretch; width is the fit width, -1 for the widget's
    // minimum size hint.
    void addWidget(QWidget* w, int priority, int width);
    void addTrimSpacer(int width, int priority);
    void setPriority(QWidget* w, int priority);
    void setPriority(QLayoutItem* item, int priority);
    void setTrimWidth(QWidget* w, int width);
    int priority(QLayoutItem* item) const { return m_priorities.value(item, -1); }
    void setScale(qreal x);

    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;
    QLayoutItem* takeAt(int index) override;

signals:
    void geometryUpdated();

private:
    QLayoutItem* itemOf(QWidget* w) const;

    QHash<QLayoutItem*, int> m_priorities;
    QHash<QLayoutItem*, int> m_widths;
    trim::ScaleRecord m_scale;
};
