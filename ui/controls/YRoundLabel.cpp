#include "ui/controls/YRoundLabel.h"

#include "ui/controls/PopupMenu.h"
#include "ui/docking/UiScale.h"

#include <QAction>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

YRoundLabel::YRoundLabel(int height, bool hasArrow, QWidget* parent)
    : YRoundLabel(height, QString(), hasArrow, parent)
{
}

YRoundLabel::YRoundLabel(int height, const QString& text, bool hasArrow, QWidget* parent)
    : YCanvasWidget(parent)
    , m_height(height)
    , m_text(text)
    , m_hasArrow(hasArrow)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    applyDefaultStyle();
}

void YRoundLabel::applyDefaultStyle()
{
    setFrameColor(QColor(157, 157, 157, 0));
    setBodyColor(QColor(255, 255, 255, 0));
    setTextColor(QColor(157, 157, 157, 255));
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(157, 157, 157));
    gradient.setColorAt(1, QColor(100, 100, 100));
    m_hoverTextColor = QBrush(gradient);
    m_textFlags = defaultTextFlags;
    m_pressedTextColor = QColor(100, 100, 100, 255);
    m_inactiveTextColor = QColor(157, 157, 157, 128);
    QFont f = font();
    f.setFamily(QStringLiteral("Helvetica Neue"));
    f.setWeight(QFont::Light);
    applyFont(f);
}

void YRoundLabel::setHeight(int h)
{
    m_height = h;
    applyFont(font());
    updateGeometry();
    update();
}

void YRoundLabel::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void YRoundLabel::setHasArrow(bool on)
{
    m_hasArrow = on;
    update();
}

void YRoundLabel::setHoverTextColor(const QBrush& b)
{
    m_hoverTextColor = b;
    update();
}

void YRoundLabel::setPressedTextColor(const QColor& c)
{
    m_pressedTextColor = c;
    update();
}

void YRoundLabel::setInactiveTextColor(const QColor& c)
{
    m_inactiveTextColor = c;
    update();
}

void YRoundLabel::setTextFlags(int flags)
{
    m_textFlags = flags;
    update();
}

void YRoundLabel::watch(QAction* a)
{
    connect(a, &QAction::changed, this, &YRoundLabel::onActionChanged, Qt::UniqueConnection);
}

void YRoundLabel::addAction(QAction* a)
{
    QWidget::addAction(a);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    watch(a);
}

void YRoundLabel::addActions(const QList<QAction*>& list)
{
    QWidget::addActions(list);
    setAttribute(Qt::WA_TransparentForMouseEvents, list.isEmpty());
    for (QAction* a : list)
        watch(a);
}

void YRoundLabel::insertAction(QAction* before, QAction* a)
{
    QWidget::insertAction(before, a);
    watch(a);
}

void YRoundLabel::insertActions(QAction* before, const QList<QAction*>& list)
{
    QWidget::insertActions(before, list);
    for (QAction* a : list)
        watch(a);
}

void YRoundLabel::removeAction(QAction* a)
{
    QWidget::removeAction(a);
    disconnect(a, &QAction::changed, this, &YRoundLabel::onActionChanged);
}

QSize YRoundLabel::labelSize() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text) + (m_hasArrow ? m_height : 0), m_height);
}

void YRoundLabel::adjustFont(QFont& f)
{
    const int size = m_height < 14 ? 8 : qMin(m_height - 7, 12);
    f.setPointSizeF(uiFontPointSize(size));
}

QPainterPath YRoundLabel::shapePath() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_height * 0.5, m_height * 0.5);
    return path;
}

void YRoundLabel::mousePressEvent(QMouseEvent* e)
{
    if (actions().isEmpty()) {
        e->ignore();
        return;
    }
    YCanvasWidget::mousePressEvent(e);
    auto* parent = qobject_cast<YHoveredWidget*>(parentWidget());
    if (parent)
        parent->setIgnoreHover(true);
    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral("QMenu{font-size: 11pt;}"));
    menu.addActions(actions());
    // The menu triggers the chosen action itself.
    if (QAction* chosen = execPopupMenu(&menu, mapToGlobal(rect().bottomLeft()))) {
        if (m_takesActionText)
            setText(chosen->text());
        emit actionActivated(chosen);
    }
    if (parent)
        parent->setIgnoreHover(false);
    setPressedState(false);
    update();
}

void YRoundLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // With actions the press has already made the choice; without, the
    // release belongs to the parent.
    e->ignore();
}

void YRoundLabel::paintEvent(QPaintEvent*)
{
    const QRect r = rect();
    QRect textRect = r.adjusted(0, 1, 0, 0);
    if (m_hasArrow)
        textRect.setRight(textRect.right() - m_height);
    const qreal e = m_height / 2;
    QRectF arrowBox(0, 0, e, e * 0.5 - 1);
    arrowBox.moveCenter(QPointF(r.right() - e, e));
    QPainterPath arrow;
    arrow.moveTo(arrowBox.topRight());
    arrow.lineTo(arrowBox.topLeft());
    arrow.lineTo(QPointF(arrowBox.center().x(), arrowBox.bottom()));
    arrow.closeSubpath();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, shapePath());

    // The inactive text fades out as the active one fades in.
    if (frameOpacity() == 1.0)
        painter.setOpacity(ignoreHover() ? 0.0 : 1.0 - opacity());
    painter.setPen(m_inactiveTextColor);
    painter.drawText(textRect, m_textFlags, m_text);
    if (m_hasArrow)
        painter.fillPath(arrow, m_inactiveTextColor);

    painter.setOpacity(ignoreHover() ? 1.0 : opacity());
    painter.fillPath(shapePath(), bodyColor());

    const bool live = isHovered() && !actions().isEmpty();
    if (live) {
        QPen pen(isPressed() ? QBrush(m_pressedTextColor) : m_hoverTextColor, 1);
        QColor c = pen.color();
        c.setAlpha(c.alpha() / 2);
        QPen underline(c, 0.75);
        painter.setPen(underline);
        const QFontMetrics fm(font());
        const QRect b = fm.boundingRect(r, m_textFlags, m_text);
        const qreal y = b.top() + 0.5 + fm.ascent() + fm.underlinePos();
        painter.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
    } else {
        painter.setPen(QPen(textColor(), 1));
    }
    painter.drawText(textRect, m_textFlags, m_text);
    if (m_hasArrow) {
        if (live)
            painter.fillPath(arrow, isPressed() ? QBrush(m_pressedTextColor) : m_hoverTextColor);
        else
            painter.fillPath(arrow, textColor());
    }
}

YRoundedLabel::YRoundedLabel(QWidget* parent)
    : QLabel(parent)
{
}

void YRoundedLabel::setTextColor(const QColor& c)
{
    m_textColor = c;
    update();
}

void YRoundedLabel::setBackgroundColor(const QColor& c)
{
    m_backgroundColor = c;
    update();
}

void YRoundedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF r(rect());
    if (r.width() < r.height()) {
        const qreal grow = (r.height() - r.width()) / 2;
        r.adjust(-grow, 0, grow, 0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundColor);
    painter.drawRoundedRect(r, r.height() * 0.5, r.height() * 0.5);
    painter.setFont(font());
    painter.setPen(m_textColor);
    painter.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, text());
}
