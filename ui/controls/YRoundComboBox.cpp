#include "ui/controls/YRoundComboBox.h"

#include "ui/docking/UiScale.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

YRoundComboBox::YRoundComboBox(int height, QWidget* parent, QWidget* host)
    : YPopupWidget(parent, host)
    , m_height(height)
{
    QFont f = font();
    f.setWeight(QFont::Bold);
    applyFont(f);
}

void YRoundComboBox::addItem(const QString& item)
{
    m_items.append(item);
}

void YRoundComboBox::setCurrentIndex(int index)
{
    m_currentIndex = index;
    updateGeometry();
    update();
}

int YRoundComboBox::current() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_items.size() ? m_currentIndex : -1;
}

QString YRoundComboBox::currentText() const
{
    const int c = current();
    return c < 0 ? QString() : m_items.at(c);
}

void YRoundComboBox::setHeight(int h)
{
    m_height = h;
    applyFont(font());
    updateGeometry();
    update();
}

void YRoundComboBox::adjustFont(QFont& f)
{
    f.setPointSizeF(uiFontPointSize(heightFontSize(m_height, 13)));
}

int YRoundComboBox::itemWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text) + int(std::ceil(m_height * 1.5));
}

QSize YRoundComboBox::boxSize() const
{
    const int text = current() < 0 ? 0 : fontMetrics().horizontalAdvance(m_items.at(current()));
    return QSize(text + int(std::ceil(m_height * 1.5)), m_height);
}

QPainterPath YRoundComboBox::shapePath() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_height * 0.5, m_height * 0.5);
    return path;
}

QRect YRoundComboBox::listRect() const
{
    QRect r = mapRectToHost(rect());
    r.setBottom(r.top() + count() * m_height - 1);
    for (const QString& item : m_items) {
        const int w = itemWidth(item);
        if (w > r.width())
            r.setLeft(r.right() - w + 1);
    }
    return r;
}

int YRoundComboBox::row(int i) const
{
    const int c = current();
    if (c < 0 || i > c)
        return i;
    return i == c ? 0 : i + 1;
}

QRect YRoundComboBox::itemRect(int i) const
{
    QRect r = listRect();
    r.setTop(r.top() + row(i) * m_height);
    r.setBottom(r.top() + m_height - 1);
    return r;
}

QPainterPath YRoundComboBox::listPath() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(listRect()).adjusted(0.5, 0.5, -0.5, -0.5), m_height * 0.5, m_height * 0.5);
    return path;
}

bool YRoundComboBox::popupContains(const QPoint& hostPoint) const
{
    return listPath().contains(QPointF(hostPoint));
}

int YRoundComboBox::itemAt(const QPoint& p) const
{
    const QPoint h = mapToHost(p);
    if (!popupContains(h))
        return -1;
    for (int i = 0; i < count(); ++i)
        if (itemRect(i).contains(h))
            return i;
    return -1;
}

void YRoundComboBox::paintEvent(QPaintEvent*)
{
    if (m_popupOpen)
        return;
    const QPainterPath path = shapePath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, path);
    painter.setOpacity(1.0);
    QBrush fill(bodyColor());
    if (!ignoreHover()) {
        painter.setOpacity(opacity());
        if (isHovered())
            fill = isPressed() ? QBrush(pressedColor()) : hoverColor();
    }
    painter.fillPath(path, fill);

    const qreal x = rect().height() * 0.5;
    QRectF box(0, 0, x, x * 0.5);
    box.moveCenter(QPointF(rect().right() - x, x));
    QPainterPath arrow;
    arrow.moveTo(box.topRight());
    arrow.lineTo(box.topLeft());
    arrow.lineTo(QPointF(box.center().x(), box.bottom()));
    arrow.closeSubpath();
    painter.fillPath(arrow, textColor());

    if (current() >= 0) {
        painter.setPen(textColor());
        const QRect textRect = rect().adjusted(m_height / 2, 1, -m_height, 0);
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, m_items.at(current()));
    }
}

void YRoundComboBox::paintPopup(QPainter* painter)
{
    const QPainterPath path = listPath();
    painter->setPen(frameColor());
    painter->setBrush(bodyColor());
    painter->drawPath(path);
    painter->setFont(font());
    for (int i = 0; i < count(); ++i) {
        const QRect r = itemRect(i);
        if (i == m_highlighted) {
            QPainterPath row;
            row.addRoundedRect(QRectF(r), m_height * 0.5, m_height * 0.5);
            painter->fillPath(row, pressedColor());
        }
        painter->setPen(textColor());
        painter->drawText(r.adjusted(m_height / 2, 1, -m_height, 0), Qt::AlignRight | Qt::AlignVCenter, m_items.at(i));
    }
}

void YRoundComboBox::tellParentIgnoreHover(bool on)
{
    if (auto* parent = qobject_cast<YHoveredWidget*>(parentWidget()))
        parent->setIgnoreHover(on);
}

void YRoundComboBox::choose(int i)
{
    m_currentIndex = i;
    updateGeometry();
    update();
    emit currentIndexChanged(i);
}

void YRoundComboBox::closeList()
{
    m_popupOpen = false;
    if (YPopupHost* h = popupHost())
        h->hidePopup();
    update();
}

void YRoundComboBox::mousePressEvent(QMouseEvent* e)
{
    YPopupWidget::mousePressEvent(e);
    if (m_items.isEmpty() || !popupHost())
        return;
    if (m_popupOpen) {
        setPressedState(false);
        closeList();
        const int i = itemAt(e->pos());
        if (i >= 0)
            choose(i);
    } else {
        if (current() < 0)
            m_currentIndex = 0;
        m_pressPoint = e->pos();
        m_highlighted = m_currentIndex;
        m_popupOpen = true;
        popupHost()->showPopup(this);
        update();
    }
    tellParentIgnoreHover(m_popupOpen);
}

void YRoundComboBox::mouseReleaseEvent(QMouseEvent* e)
{
    YPopupWidget::mouseReleaseEvent(e);
    if (!popupHost() || !m_popupOpen)
        return;
    // A click opens the list and leaves it open.
    if ((e->pos() - m_pressPoint).manhattanLength() < 4)
        return;
    const int i = itemAt(e->pos());
    if (i < 0)
        return;
    closeList();
    choose(i);
    tellParentIgnoreHover(false);
}

void YRoundComboBox::mouseMoveEvent(QMouseEvent* e)
{
    YPopupWidget::mouseMoveEvent(e);
    if (!popupHost() || !m_popupOpen)
        return;
    const int i = itemAt(e->pos());
    if (i >= 0 && i != m_highlighted) {
        m_highlighted = i;
        popupHost()->update();
    }
}
