#pragma once

#include <QPixmap>
#include <QWidget>

// A frameless, half-transparent picture of a dragged item that follows the
// cursor and reports the cursor's moves and the release.
class YDragThumbnail : public QWidget {
    Q_OBJECT
public:
    explicit YDragThumbnail(bool grabsMouse);

    QPixmap pixmap;
    bool grabsMouse;

    // Keeps a copy and takes its size, keeping the position.
    void setPixmap(const QPixmap& picture);

public slots:
    void show();

signals:
    void dragged(QPoint globalPos);
    void dropped(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
