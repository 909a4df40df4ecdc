#pragma once

#include <QWidget>

// A tinted rectangle over the place where a dragged item would land: blue
// when the drop would be accepted, red when refused. It never takes the
// mouse from the widgets below it.
class YDropHighlight : public QWidget {
    Q_OBJECT
public:
    YDropHighlight(QWidget* parent, bool accepted);
    int accepted;

protected:
    void paintEvent(QPaintEvent* event) override;
};
