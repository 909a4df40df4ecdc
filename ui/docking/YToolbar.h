#pragma once

#include "ui/docking/YDragDropContracts.h"

#include <QWidget>

class YDockHost;
class YDragThumbnail;
class YMouseHandler;

// The base of the application's dockable tool bars: floating as a small
// frameless tool window or docked at an edge of a dock host, dragged with
// snapping, with a grip strip and a close cross shown on hover.
class YToolbar : public QWidget, public YDropItem {
    Q_OBJECT
public:
    // A floating tool bar.
    YToolbar(int id, int orientation);
    // A tool bar docked at an edge of a host.
    YToolbar(int id, YDockHost* host, int edge);
    ~YToolbar() override;

    int id;
    int orientation;
    YDockHost* host = nullptr;
    int dockEdge = 0;
    bool pressed = false;
    QPoint pressOffset;
    bool moving = false;
    bool thumbnailDrag = false;
    YDragThumbnail* dragThumbnail = nullptr;
    bool gripHovered = false;
    bool closeHovered = false;
    QPoint lastGlobalPos;
    YMouseHandler* mouseHandler;

    void setOrientation(int orientation, bool force);
    void dockTo(YDockHost* host, int edge);
    void undock(const QPoint& globalPos);
    void setOpen(bool open);
    bool isOpen() const { return isVisible(); }
    QRect gripRect() const;
    QPoint closeCenter() const;

    QWidget* dragWidget() const override;
    QSize dockedSize(int) const override { return QSize(-1, -1); }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    virtual QSize floatingSize() const { return QSize(50, 40); }
    virtual void orientationChanged(int) {}
    void ymouseMove(QMouseEvent* event);
    void ymouseRelease(QMouseEvent* event);

signals:
    void dragged(YToolbar* toolbar, QPoint globalPos);
    void dropped(YToolbar* toolbar, QPoint globalPos);
    void opened();
    void closed();
    void docked();
    void undocked(Qt::Edge edge);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void init();
    void closeByUser();
    void moveFloating(const QPoint& globalPos);
    void startThumbnailDrag();
    void moveThumbnail(const QPoint& globalPos);
};
