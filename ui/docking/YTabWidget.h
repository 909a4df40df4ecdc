#pragma once

#include "ui/docking/YTabBar.h"

#include <QTabWidget>

class YDragThumbnail;
class YTab;

// A tab widget whose tabs carry YTab records, that closes a tab only after
// asking its listeners and lets the user drag a tab out.
class YTabWidget : public QTabWidget {
    Q_OBJECT
public:
    YTabWidget(QWidget* parent, bool hideSingleTabBar);
    ~YTabWidget() override;

    YTabBar* bar;
    int pressedTab = -1;
    bool dragging = false;
    YTab* draggedTab = nullptr;
    QPoint pressOffset;
    YDragThumbnail* dragThumbnail = nullptr;
    bool hideSingleTabBar;

    int addTab(YTab* tab);
    int insertTab(int index, YTab* tab);
    void removeTab(YTab* tab);
    int indexOf(YTab* tab) const;
    YTab* tab(int index) const;
    QRect tabRect(YTab* tab) const;
    void setTabBarVisible(bool visible);
    bool isTabBarVisible() const;
    void setTabLabelPainter(YTabLabelPainter painter);

    // The bar's mouse events, mapped into the tab widget.
    void tabPress(QMouseEvent* event);
    void tabMove(QMouseEvent* event);
    void tabRelease(QMouseEvent* event);

signals:
    void tabDragged(YTab* tab, QPoint globalPos);
    void tabDropped(YTab* tab, QPoint globalPos);
    void tabClosing(YTab* tab, bool* request);
    void tabClosed(YTab* tab);

public slots:
    void onTabCloseRequested(int index);

private slots:
    void onTabCloseRequested();
    void onTabCloseRequested(YTab* tab);

private:
    void startTabDrag(int index, const QPoint& globalPos);
    void moveTabDrag(const QPoint& globalPos);
    void endTabDrag(const QPoint& globalPos);
    QPixmap dragPicture() const;
};
