#include "ui/controls/YSelector.h"

#include "ui/controls/PopupMenu.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

YSelector::YSelector(QWidget* parent)
    : YSelector(QString(), parent)
{
}

YSelector::YSelector(const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , m_background(palette().color(QPalette::Window))
{
}

void YSelector::checkAction(const QVariant& data, bool check)
{
    for (QAction* a : actions())
        if (a->data() == data) {
            if (check)
                a->setChecked(true);
            setText(a->text());
            return;
        }
}

void YSelector::checkAction(const QVariant& data)
{
    checkAction(data, false);
}

void YSelector::setData(const QVariant& d)
{
    m_data = d;
}

void YSelector::setMenu(QMenu* menu)
{
    m_menu = menu;
}

QAbstractButton* YSelector::button() const
{
    return m_button;
}

void YSelector::setButton(QAbstractButton* button)
{
    m_button = button;
    m_underlined = button != nullptr;
    update();
}

void YSelector::updateLabel()
{
    if (!actions().isEmpty())
        setText(actions().first()->text());
}

void YSelector::clearActions()
{
    for (QAction* a : actions())
        removeAction(a);
}

void YSelector::setAutoLabel(bool on)
{
    m_autoLabel = on;
}

void YSelector::setCloseButton(bool on)
{
    m_closeButton = on;
}

void YSelector::setEnabled(bool on)
{
    QWidget::setEnabled(on);
}

void YSelector::setColorBg(const QColor& c)
{
    m_background = c;
    update();
}

void YSelector::setUnderlineOpacity(double v)
{
    m_underlineOpacity = v;
    update();
}

void YSelector::setUnderlined(bool b)
{
    m_underlined = b;
    update();
}

QRect YSelector::measureText() const
{
    return QFontMetrics(font()).boundingRect(contentsRect(), int(alignment()), text());
}

void YSelector::doItemTriggered(QAction* a)
{
    if (!a)
        return;
    if (m_autoLabel)
        setText(a->text());
    emit actionActivated(a);
}

void YSelector::exec()
{
    const QList<QAction*> list = actions();
    if (list.isEmpty() && !m_menu) {
        emit clicked();
        return;
    }
    if (!m_menu && list.size() == 1) {
        emit actionActivated(list.first());
        list.first()->activate(QAction::Trigger);
        return;
    }
    const QRect r = measureText();
    std::unique_ptr<QMenu> temporary;
    QMenu* menu = m_menu;
    if (!menu) {
        temporary = std::make_unique<QMenu>();
        temporary->addActions(list);
        menu = temporary.get();
    }
    menu->setStyleSheet(QString());
    QFont f;
    f.setPixelSize(qMax(12, font().pixelSize()));
    menu->setFont(f);
    // The menu triggers the chosen action itself.
    doItemTriggered(execPopupMenu(menu, mapToGlobal(r.bottomLeft() + QPoint(0, 4))));
}

void YSelector::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->pos();
    if (m_closeButton && rect().contains(p) && rect().right() - p.x() < 10) {
        emit closed(m_data);
        return;
    }
    if (!m_textRect.contains(p))
        return;
    if (m_button)
        m_button->click();
    else
        exec();
}

void YSelector::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (!isEnabled() || !m_underlined)
        return;
    QColor c = palette().color(QPalette::Text);
    c.setAlpha(int(c.alpha() * m_underlineOpacity));
    m_textRect = measureText();
    if (m_textRect.height() > minimumHeight())
        setMinimumHeight(m_textRect.height());
    if (text().isEmpty() || (actions().isEmpty() && !m_menu))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c, 0.75));
    const QFontMetrics fm(font());
    const qreal y = m_textRect.top() + 0.5 + fm.ascent() + fm.underlinePos();
    painter.drawLine(QPointF(m_textRect.left(), y), QPointF(m_textRect.right(), y));
}

YMenu::YMenu(QWidget* parent)
    : QMenu(parent)
{
}

void YMenu::mousePressEvent(QMouseEvent* e)
{
    m_pressedInside = true;
    QMenu::mousePressEvent(e);
}

void YMenu::mouseReleaseEvent(QMouseEvent* e)
{
    QAction* action = actionAt(e->pos());
    QMenu::mouseReleaseEvent(e);
    if (action && !m_pressedInside) {
        // The menu reports its own actions' triggers (`triggered`).
        action->activate(QAction::Trigger);
        // Chosen: the menu closes as after any other choice.
        close();
    }
}
