#pragma once

#include <QPixmap>
#include <QWidget>

class QImage;

// A borderless, translucent window that follows the cursor while items are
// dragged inside the application's views, with a copy badge while the drag
// would copy. It never takes the mouse.
class CDragThumbnail : public QWidget {
    Q_OBJECT
public:
    CDragThumbnail();

    QPixmap pixmap;
    bool copy = false;

    void setThumbnail(const QPixmap& picture);
    void setCopy(bool copy);

    // The badge, loaded once for the whole run.
    static const QImage& copyBadge();
    // How many times the badge was loaded (once at most).
    static int badgeLoads();

protected:
    void paintEvent(QPaintEvent* event) override;
};
