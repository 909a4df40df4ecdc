#pragma once

#include "ui/docking/YDockHost.h"

#include <QWidget>

class YWindow;

// The widget side of a dock host: a window that lays out docks and tool
// bars around its central widget and resizes docks by their grippers.
class YFrameBaseWindow : public QWidget, public YTabContainer, public YDockHost {
    Q_OBJECT
public:
    explicit YFrameBaseWindow(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~YFrameBaseWindow() override;

    QSize lastSize{0, 0};
    // A braced UUID that names the window in a saved layout.
    QString uid;

    void init();
    // Every dock lets go of its panels and is deleted.
    void removeAllDocks();
    // Where new document windows are placed: the central widget's geometry
    // less 30 pixels at its top.
    QRect documentRect() const;

    QRect clientRect() const override;
    QSize centralMinimumSize() const override;
    virtual void setCurrentWindow(YWindow* window);

signals:
    void dockDragged(YDock* dock, QPoint globalPos);
    void dockDropped(YDock* dock, QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
