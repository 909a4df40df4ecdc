#pragma once

#include <QVariant>
#include <QWidget>

namespace controls {

// A widget of a fixed size that, when given the dynamic `compact`
// property, answers a smaller size in its compact form.
class Box : public QWidget {
public:
    explicit Box(QSize full, QSize compact = QSize(), QWidget* parent = nullptr)
        : QWidget(parent)
        , m_full(full)
        , m_compact(compact)
    {
        if (compact.isValid())
            setProperty("compact", false);
    }
    QSize sizeHint() const override { return current(); }
    QSize minimumSizeHint() const override { return current(); }

private:
    QSize current() const { return property("compact").toBool() ? m_compact : m_full; }
    QSize m_full;
    QSize m_compact;
};

} // namespace controls
