#include "ui/controls/YRoundButton.h"

#include "ui/controls/ControlImages.h"

#include <QAction>
#include <QActionEvent>
#include <QPainter>

const char* const YRoundButton::menuIconPath = ":/images/zoom_menu.png";

YRoundButton::YRoundButton(int height, const QIcon& icon, QWidget* parent)
    : YCanvasWidget(parent)
    , m_height(height)
    , m_icon(icon)
{
    ensureControlImages();
}

YRoundButton::YRoundButton(int height, const QString& iconFile, QWidget* parent)
    : YRoundButton(height, QIcon(iconFile), parent)
{
}

YRoundButton::YRoundButton(QWidget* parent)
    : YRoundButton(14, QIcon(), parent)
{
}

void YRoundButton::setHeight(int h)
{
    m_height = h;
    updateGeometry();
    update();
}

void YRoundButton::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void YRoundButton::setIcon(const QString& file)
{
    setIcon(QIcon(file));
}

QPainterPath YRoundButton::shapePath() const
{
    const int r = cornerRadius(m_height);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    return path;
}

void YRoundButton::actionEvent(QActionEvent* e)
{
    YCanvasWidget::actionEvent(e);
    const QList<QAction*> list = actions();
    switch (e->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        // A removed action has left the list before its event arrives.
        if (list.isEmpty())
            m_icon = QIcon();
        else if (list.size() > 1 || list.first()->menu())
            m_icon = QIcon(QString::fromLatin1(menuIconPath));
        else
            m_icon = list.first()->icon();
        update();
        break;
    case QEvent::ActionChanged:
        if (list.size() == 1) {
            QAction* a = list.first();
            setEnabled(a->isEnabled());
            setCheckable(a->isCheckable());
            if (a->isChecked() != isChecked())
                setChecked(a->isChecked());
        }
        break;
    default:
        break;
    }
}

void YRoundButton::paintEvent(QPaintEvent*)
{
    const QPainterPath path = shapePath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, path);
    painter.setOpacity(1.0);

    QColor body = bodyColor();
    QBrush brush(body);
    if (ignoreHover()) {
        brush = QBrush(isPressed() ? pressedColor() : bodyColor());
    } else {
        painter.setOpacity(opacity());
        if (isHovered())
            brush = isPressed() ? QBrush(pressedColor()) : hoverColor();
    }
    painter.fillPath(path, brush);

    const int m = rect().height() < 10 ? 1 : 3;
    const QRect iconRect = rect().adjusted(m, m, -m, -m);
    const QIcon::Mode mode = opacity() == minimumOpacity() ? QIcon::Disabled : QIcon::Normal;
    const QSize size = m_icon.actualSize(iconRect.size(), QIcon::Normal, QIcon::Off);
    const QPixmap pixmap = m_icon.pixmap(size, mode, QIcon::Off);
    if (!pixmap.isNull())
        painter.drawPixmap(iconRect, pixmap);
}
