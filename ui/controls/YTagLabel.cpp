#include "ui/controls/YTagLabel.h"

#include "ui/controls/ControlImages.h"
#include "ui/controls/HoverPoll.h"
#include "ui/docking/UiScale.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

YTagLabel::YTagLabel(QWidget* parent)
    : YTagLabel(QString(), parent)
{
}

YTagLabel::YTagLabel(const QString& text, QWidget* parent)
    : YHoveredWidget(parent)
    , m_text(text)
{
    ensureControlImages();
    m_closeIcon = QImage(QStringLiteral(":/images/tag_close.png"));
    m_closeHoveredIcon = QImage(QStringLiteral(":/images/tag_close_hover.png"));
    m_closePressedIcon = QImage(QStringLiteral(":/images/tag_close_pressed.png"));
    QFont f = font();
    f.setPointSizeF(uiFontPointSize(11));
    setFont(f);
}

void YTagLabel::setText(const QString& t)
{
    m_text = t;
    updateGeometry();
    update();
}

void YTagLabel::setTextColor(const QBrush& b)
{
    m_textColor = b;
    update();
}

void YTagLabel::setFrameColor(const QBrush& b)
{
    m_frameColor = b;
    update();
}

void YTagLabel::setBodyColor(const QBrush& b)
{
    m_bodyColor = b;
    update();
}

void YTagLabel::setCloseButtonIcon(const QImage& i)
{
    m_closeIcon = i;
    update();
}

void YTagLabel::setCloseButtonHoveredIcon(const QImage& i)
{
    m_closeHoveredIcon = i;
    update();
}

void YTagLabel::setCloseButtonPressedIcon(const QImage& i)
{
    m_closePressedIcon = i;
    update();
}

void YTagLabel::setCornerRadius(int r)
{
    m_cornerRadius = r;
    update();
}

QSize YTagLabel::tagSize() const
{
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height() * 5 / 3;
    return QSize(h + fm.horizontalAdvance(m_text) + fm.horizontalAdvance(QStringLiteral("A")), h);
}

QPainterPath YTagLabel::shapePath() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
    return path;
}

bool YTagLabel::isHoverPoint(const QPoint& p) const
{
    return shapePath().contains(QPointF(p));
}

QImage YTagLabel::currentCloseIcon() const
{
    if (m_closePressed)
        return m_closePressedIcon;
    if (isHovered() && m_closeHovered)
        return m_closeHoveredIcon;
    return m_closeIcon;
}

QRectF YTagLabel::closeButtonRect() const
{
    const QRectF r(rect());
    QRectF icon(currentCloseIcon().rect());
    icon.moveCenter(QPointF(r.right() - r.height() / 2, r.top() + r.height() / 2));
    return icon;
}

void YTagLabel::mouseMoveEvent(QMouseEvent* e)
{
    YHoveredWidget::mouseMoveEvent(e);
    const bool over = closeButtonRect().contains(e->pos());
    if (over != m_closeHovered) {
        m_closeHovered = over;
        update();
    }
}

void YTagLabel::mousePressEvent(QMouseEvent* e)
{
    trackHoverAt(e->pos());
    const bool over = closeButtonRect().contains(e->pos());
    if (over != m_closePressed) {
        m_closePressed = over;
        update();
    }
}

void YTagLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (closeButtonRect().contains(e->pos()) && m_closePressed)
        emit closeButtonPressed();
    m_closePressed = false;
    update();
}

void YTagLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered() && m_closeHovered && m_closePressed)
        painter.setOpacity(0.3);
    painter.setPen(QPen(m_frameColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(m_bodyColor);
    painter.drawPath(shapePath());

    const QFontMetrics fm = fontMetrics();
    const QRectF textRect = QRectF(rect()).adjusted(fm.horizontalAdvance(QStringLiteral("A")), 0, height(), 0);
    painter.setPen(QPen(m_textColor, 1));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    painter.drawImage(closeButtonRect(), currentCloseIcon());
}

YTitleLabel::YTitleLabel(QWidget* parent)
    : QLabel(parent)
    , m_hover(new HoverPoll(this, 500, [this] { return !m_link.isEmpty(); }))
{
}

void YTitleLabel::setTitleFont(const QFont& f)
{
    m_titleFont = f;
    update();
}

void YTitleLabel::setLink(const QString& link)
{
    m_link = link;
    update();
}

bool YTitleLabel::isHovered() const
{
    return m_hover->isHovered();
}

void YTitleLabel::mousePressEvent(QMouseEvent*)
{
    if (!m_link.isEmpty())
        QDesktopServices::openUrl(QUrl(m_link, QUrl::TolerantMode));
}

void YTitleLabel::paintEvent(QPaintEvent* e)
{
    if (text().isEmpty() || (pixmap(Qt::ReturnByValue).isNull() == false)) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    QFont f = m_titleFont;
    f.setUnderline(isHovered());
    painter.setFont(f);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(contentsRect(), int(alignment()), text());
}

YTransparentLabel::YTransparentLabel(QWidget* parent)
    : QFrame(parent)
{
}

void YTransparentLabel::mousePressEvent(QMouseEvent* e)
{
    emit mPress(e->globalPos());
}

void YTransparentLabel::mouseMoveEvent(QMouseEvent* e)
{
    emit mMove(e->globalPos());
}

void YTransparentLabel::mouseReleaseEvent(QMouseEvent* e)
{
    emit mRelease(e->globalPos());
}
