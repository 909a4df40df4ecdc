#pragma once

#include <QTabBar>

class QPainter;
class YMouseHandler;
class YTab;

// Paints a tab's icon and text into the label rectangle.
using YTabLabelPainter = void (*)(QTabBar* bar, QPainter* painter, const QRect& rect, int index, bool vertical);
// The default label painter: upper-case text at 8 pt (scaled) with the
// panel widget's icon in front.
void paintTabLabel(QTabBar* bar, QPainter* painter, const QRect& rect, int index, bool vertical);
// The one process-wide label painter; the main window installs its own.
extern YTabLabelPainter tabLabelPainter;

// The ten-line style sheet that every tab widget starts from.
const QString& baseTabStyleSheet();

// A tab bar that paints flat coloured tabs with a close cross on the
// hovered one, and hands presses to its tab widget.
class YTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit YTabBar(QWidget* parent);
    ~YTabBar() override;

    bool pressed = false;
    int hoveredTab = -1;
    YMouseHandler* mouseHandler;

    YTab* tab(int index) const;
    QPointF closeButtonCenter(int index, bool vertical) const;
    bool isVertical() const;
    void setTabLabelPainter(YTabLabelPainter painter);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void ymouseMove(QMouseEvent* event);
    void ymouseRelease(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHoveredTab(int index);
    void repaintTab(int index);
};
