#pragma once

// A layout of its own for either orientation that places its items itself:
// it selects items in priority order (lower numbers first, layout order
// among equals) while they fit, hides the rest, and shares what is left
// among the stretches that survived.

#include "ui/controls/TrimSupport.h"

#include <QLayout>
#include <QList>

class YTrimLayout : public QLayout {
    Q_OBJECT
public:
    explicit YTrimLayout(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~YTrimLayout() override;

    Qt::Orientation orientation() const { return m_orientation; }

    void addItem(QLayoutItem* item) override;
    void addItem(QLayoutItem* item, int priority);
    void addWidget(QWidget* w, int priority);
    // A fixed gap along the orientation.
    void addSpacing(int size, int priority);
    // A spacer that takes a share of the room left over.
    void addStretch();
    void setPriority(QLayoutItem* item, int priority);
    void setScale(qreal x);

    int count() const override { return m_entries.size(); }
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;

    QSize sizeHint() const override { return minimumSize(); }
    // The minimum size of the most important widget, plus the margins.
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    struct Entry {
        QLayoutItem* item;
        int priority;
    };
    int along(const QSize& s) const;
    int gap() const;

    QList<Entry> m_entries;
    trim::ScaleRecord m_scale;
    Qt::Orientation m_orientation;
};
