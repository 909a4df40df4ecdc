#pragma once

// What the trim layouts share: the `compact` convention and scaling.

#include <QList>
#include <QSize>

class QLayout;
class QWidget;

namespace trim {

// The extent a widget needs along the axis (minimum size hint), as it
// enters the running sum of a trimming pass.
int minimumLength(const QWidget* w, Qt::Orientation o);

// A widget that declares the bool property `compact` is measured in its
// full form first (compact false) and, when the running sum passes the
// available length, in its compact form. `sum` already holds the full
// form's contribution; it is corrected in place. Calls updateGeometry when
// the property ends up changed.
class CompactMeasure {
public:
    // Records the current value and resets the widget to the full form.
    explicit CompactMeasure(QWidget* w);
    // Switches to the compact form when the sum overflows.
    void fit(int& sum, int available, Qt::Orientation o);
    ~CompactMeasure();

private:
    QWidget* m_widget;
    bool m_has = false;
    bool m_before = false;
};

// The sizes of the item widgets at the first scale change and the current
// scale: scaling resizes each recorded widget to its recorded size times
// the factor, so 1.0 restores the first recording.
struct ScaleRecord {
    QList<QSize> sizes;
    double scale = 1.0;
    void apply(QLayout* layout, double x);
};

} // namespace trim
