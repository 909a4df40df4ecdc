#include "ui/controls/YRoundSegmentedButton.h"

#include "ui/controls/PopupMenu.h"
#include "ui/docking/UiScale.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

YRoundSegmentedButton::YRoundSegmentedButton(int height, QActionGroup* group, QWidget* parent)
    : YCanvasWidget(parent)
    , m_height(height)
{
    QFont f = font();
    f.setWeight(QFont::Normal);
    applyFont(f);
    setActionGroup(group);
}

void YRoundSegmentedButton::setActionGroup(QActionGroup* g)
{
    if (m_group)
        for (QAction* a : m_group->actions())
            disconnect(a, &QAction::changed, this, &YRoundSegmentedButton::onActionChanged);
    m_group = g;
    if (m_group)
        for (QAction* a : m_group->actions())
            connect(a, &QAction::changed, this, &YRoundSegmentedButton::onActionChanged);
    layoutSegments();
}

void YRoundSegmentedButton::onActionChanged()
{
    layoutSegments();
}

void YRoundSegmentedButton::setHeight(int h)
{
    m_height = h;
    applyFont(font());
    updateGeometry();
    layoutSegments();
}

void YRoundSegmentedButton::setCheckedOpacity(qreal x)
{
    if (x == m_checkedOpacity)
        return;
    m_checkedOpacity = x;
    update();
}

void YRoundSegmentedButton::setCompact(bool on)
{
    if (on == m_compact)
        return;
    m_compact = on;
    update();
}

void YRoundSegmentedButton::resetStyle()
{
    m_checkedOpacity = 0;
    QFont f = font();
    f.setWeight(QFont::Normal);
    applyFont(f);
}

void YRoundSegmentedButton::adjustFont(QFont& f)
{
    f.setPointSizeF(uiFontPointSize(heightFontSize(m_height, 13)));
}

void YRoundSegmentedButton::layoutSegments()
{
    m_segments.clear();
    if (m_group) {
        const QFontMetrics fm(font());
        QRect r(0, 0, m_height, m_height);
        for (QAction* a : m_group->actions()) {
            if (a->icon().isNull())
                r.setWidth(2 * fm.horizontalAdvance(QStringLiteral("T")) + fm.horizontalAdvance(a->text()) + 1);
            else
                r.setWidth(4 * m_height / 3 + 1);
            m_segments.append({r, a});
            r.moveLeft(r.right() + 2);
        }
    }
    update();
}

int YRoundSegmentedButton::currentSegment() const
{
    for (int i = 0; i < m_segments.size(); ++i)
        if (m_segments.at(i).action->isChecked())
            return i;
    return -1;
}

int YRoundSegmentedButton::shownSegment() const
{
    const int c = currentSegment();
    return c < 0 ? 0 : c;
}

int YRoundSegmentedButton::segmentAt(const QPoint& p) const
{
    if (!shapePath().contains(QPointF(p)))
        return -1;
    for (int i = 0; i < m_segments.size(); ++i)
        if (m_segments.at(i).rect.contains(p))
            return i;
    return -1;
}

QSize YRoundSegmentedButton::buttonSize() const
{
    if (m_segments.isEmpty())
        return QSize(m_height, m_height);
    if (m_compact)
        return QSize(m_segments.at(shownSegment()).rect.width(), m_height);
    return QSize(m_segments.last().rect.right() + 1 - m_segments.first().rect.left(), m_height);
}

QRect YRoundSegmentedButton::compactRect() const
{
    if (m_segments.isEmpty())
        return QRect(0, 0, m_height, m_height);
    QRect r = m_segments.at(shownSegment()).rect;
    r.moveLeft(0);
    return r;
}

int YRoundSegmentedButton::radius() const
{
    return qMin(m_height / 3, 4);
}

QPainterPath YRoundSegmentedButton::shapePath() const
{
    QRectF r = m_compact ? QRectF(compactRect()) : QRectF(rect());
    r.adjust(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius(), radius());
    return path;
}

QPainterPath YRoundSegmentedButton::segmentPath(int i) const
{
    const QRectF r = QRectF(m_segments.at(i).rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal f = radius();
    QPainterPath path;
    if (i == 0) {
        // Only the left corners are rounded, also for a single segment.
        path.moveTo(r.left() + f, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - f, f, f), -90, -90);
        path.lineTo(r.left(), r.top() + f);
        path.arcTo(QRectF(r.left(), r.top(), f, f), -180, -90);
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
    } else if (i == m_segments.size() - 1) {
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top());
        path.lineTo(r.right() - f, r.top());
        path.arcTo(QRectF(r.right() - f, r.top(), f, f), 90, -90);
        path.lineTo(r.right(), r.bottom() - f);
        path.arcTo(QRectF(r.right() - f, r.bottom() - f, f, f), 0, -90);
        path.closeSubpath();
    } else {
        path.addRect(r);
    }
    return path;
}

void YRoundSegmentedButton::paintContent(QPainter& painter, const Segment& s, const QRect& r)
{
    if (s.action->isChecked())
        painter.setOpacity(qMax(m_checkedOpacity, opacity()));
    if (s.action->icon().isNull()) {
        painter.setPen(textColor());
        painter.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, s.action->text());
        return;
    }
    QRect square(0, 0, m_height, m_height);
    const int m = square.height() < 10 ? 1 : 3;
    square.adjust(m, m, -m, -m);
    square.moveCenter(r.center());
    const QIcon icon = s.action->icon();
    const QSize size = icon.actualSize(square.size(), QIcon::Normal, QIcon::Off);
    painter.drawPixmap(square, icon.pixmap(size, opacity() == 0 ? QIcon::Disabled : QIcon::Normal, QIcon::Off));
}

void YRoundSegmentedButton::paintEvent(QPaintEvent*)
{
    if (m_segments.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_compact) {
        const QPainterPath path = shapePath();
        paintFrame(painter, path);
        painter.setOpacity(ignoreHover() ? 1.0 : opacity());
        QBrush fill(bodyColor());
        if (isHovered() && !m_segments.isEmpty())
            fill = isPressed() ? QBrush(pressedColor()) : hoverColor();
        painter.fillPath(path, fill);
        paintContent(painter, m_segments.at(shownSegment()), compactRect());
        return;
    }

    const bool solid = ignoreHover() || opacity() == 1.0;
    if (!solid) {
        paintFrame(painter, shapePath());
    }
    for (int i = 0; i < m_segments.size(); ++i) {
        const Segment& s = m_segments.at(i);
        const QPainterPath path = segmentPath(i);
        if (solid) {
            paintFrame(painter, path);
        } else if (i > 0) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setOpacity(frameOpacity() * 0.3);
            painter.setPen(frameColor());
            painter.drawLine(s.rect.left() - 1, s.rect.top(), s.rect.left() - 1, s.rect.bottom());
            painter.setRenderHint(QPainter::Antialiasing, true);
        }
        QBrush fill;
        if (ignoreHover()) {
            painter.setOpacity(1.0);
            fill = QBrush(s.action->isChecked() ? pressedColor() : bodyColor());
        } else {
            painter.setOpacity(opacity());
            if (s.action->isChecked())
                fill = QBrush(pressedColor());
            else
                fill = isHovered() ? hoverColor() : QBrush(bodyColor());
        }
        painter.fillPath(path, fill);
        paintContent(painter, s, s.rect);
    }
}

void YRoundSegmentedButton::mousePressEvent(QMouseEvent* e)
{
    YCanvasWidget::mousePressEvent(e);
    if (!m_compact) {
        const int i = segmentAt(e->pos());
        if (i >= 0 && !m_segments.at(i).action->isChecked()) {
            // Triggering checks a checkable action; checking it first would
            // let the trigger uncheck it again outside an exclusive group.
            m_segments.at(i).action->activate(QAction::Trigger);
            update();
        }
        return;
    }
    if (!shapePath().contains(QPointF(e->pos())) || !m_group || m_group->actions().isEmpty())
        return;
    auto* parent = qobject_cast<YHoveredWidget*>(parentWidget());
    if (parent)
        parent->setIgnoreHover(true);
    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral(
        "QMenu{font-size: 11pt; border-style: none;background-color: rgb(64, 64, 64); color: rgb(220, 220, 220); "
        "selection-background-color: rgb(80, 123, 146); selection-color: rgb(255, 255, 255); }"));
    menu.addActions(m_group->actions());
    // The menu triggers the chosen action itself.
    execPopupMenu(&menu, mapToGlobal(rect().bottomLeft() + QPoint(0, 4)));
    if (parent)
        parent->setIgnoreHover(false);
    setPressedState(false);
    update();
}
