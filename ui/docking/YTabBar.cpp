#include "ui/docking/YTabBar.h"

#include "ui/docking/UiScale.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YMouseHandler.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QCursor>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>

YTabLabelPainter tabLabelPainter = &paintTabLabel;

const QString& baseTabStyleSheet()
{
    static const QString sheet = QStringLiteral(
        "QTabWidget{ border: none; background: none; font-size: 11px;}\n"
        "QTabWidget::pane { border: none; background: none; }\n"
        "QTabBar{ background: none; border: none;}\n"
        "QTabBar::tab { background: white; border: none;}\n"
        "QTabBar::scroller { width: 18px; height: 18px}\n"
        "QTabBar QToolButton { border: 1px solid rgb(211, 211, 211); border-radius: 2px;background: rgb(211, 211, 211);margin: 2 2 2 2;}\n"
        "QTabBar QToolButton::right-arrow {image: url(:/images/resources/arrow_right_tab.png); width: 7px;}\n"
        "QTabBar QToolButton::left-arrow {image: url(:/images/resources/arrow_left_tab.png);}\n"
        "QTabBar QToolButton::up-arrow {image: url(:/images/resources/arrow_up_tab.png);}\n"
        "QTabBar QToolButton::down-arrow {image: url(:/images/resources/arrow_down_tab.png);}\n");
    return sheet;
}

namespace {

bool isEastShape(QTabBar::Shape s)
{
    return s == QTabBar::RoundedEast || s == QTabBar::TriangularEast;
}

bool isSouthShape(QTabBar::Shape s)
{
    return s == QTabBar::RoundedSouth || s == QTabBar::TriangularSouth;
}

QWidget* pageOf(const QTabBar* bar, int index)
{
    auto* y = qobject_cast<const YTabBar*>(bar);
    YTab* t = y ? y->tab(index) : nullptr;
    return t ? t->widget : nullptr;
}

} // namespace

void paintTabLabel(QTabBar* bar, QPainter* painter, const QRect& rect, int index, bool)
{
    QFont font = painter->font();
    font.setPointSizeF(uiFontPointSize(8.0));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    painter->setFont(font);
    const QString text = bar->tabText(index).toUpper();
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    QRect r = rect;
    if (auto* panelWidget = qobject_cast<YPanelWidget*>(pageOf(bar, index))) {
        if (!panelWidget->image().isNull()) {
            const QRectF iconRect(r.left() + 2, r.center().y() - 5, 12, 12);
            painter->drawImage(iconRect, panelWidget->image());
            r.setLeft(int(iconRect.right() + 2));
        }
    }
    if (r.width() < w)
        r.setWidth(r.width() + qMin(w - r.width(), 10));
    painter->setPen(index == bar->currentIndex() ? QColor(Qt::black) : QColor(0x64, 0x64, 0x64));
    painter->drawText(r, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, r.width()));
}

YTabBar::YTabBar(QWidget* parent) : QTabBar(parent), mouseHandler(new YMouseHandler(this))
{
    setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    setFocusPolicy(Qt::NoFocus);
    connect(mouseHandler, &YMouseHandler::mouseMove, this, &YTabBar::ymouseMove);
    connect(mouseHandler, &YMouseHandler::mouseRelease, this, &YTabBar::ymouseRelease);
    QFont f = font();
    f.setWeight(QFont::Bold);
    setFont(f);
}

YTabBar::~YTabBar()
{
    mouseHandler->removeFromApplication();
    delete mouseHandler;
}

YTab* YTabBar::tab(int index) const
{
    const QVariant data = tabData(index);
    return data.canConvert<YTab*>() ? data.value<YTab*>() : nullptr;
}

QPointF YTabBar::closeButtonCenter(int index, bool vertical) const
{
    const QRect r = tabRect(index);
    if (vertical)
        return QPointF(r.width() / 2, r.height() - 8.5);
    const int t = isEastShape(shape()) ? r.width() : r.height();
    return QPointF(8.5, t / 2);
}

bool YTabBar::isVertical() const
{
    return isEastShape(shape());
}

void YTabBar::setTabLabelPainter(YTabLabelPainter painter)
{
    tabLabelPainter = painter;
    QFont f = font();
    f.setWeight(QFont::Bold);
    f.setPointSizeF(uiFontPointSize(11.0));
    setFont(f);
    update();
}

bool YTabBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            setHoveredTab(tabAt(static_cast<QHoverEvent*>(event)->pos()));
            break;
        case QEvent::HoverLeave:
            if (hoveredTab >= 0) {
                const int old = hoveredTab;
                hoveredTab = -1;
                repaintTab(old);
            }
            break;
        default:
            break;
        }
    }
    return false;
}

void YTabBar::repaintTab(int index)
{
    update(tabRect(index));
}

void YTabBar::setHoveredTab(int index)
{
    if (index != hoveredTab) {
        if (hoveredTab >= 0)
            repaintTab(hoveredTab);
        hoveredTab = index;
    }
    if (index >= 0)
        repaintTab(index);
}

void YTabBar::mousePressEvent(QMouseEvent* event)
{
    QTabBar::mousePressEvent(event);
    const int i = event->buttons() == Qt::LeftButton ? tabAt(event->pos()) : -1;
    if (i >= 0) {
        YTab* t = tab(i);
        if (event->modifiers() & Qt::ControlModifier) {
            if (QObject* manager = YDockingServices::windowManager())
                if (manager->metaObject()->indexOfMethod("tabCommandClicked(QPoint,YTab*)") >= 0)
                    QMetaObject::invokeMethod(manager, "tabCommandClicked", Qt::DirectConnection,
                                              Q_ARG(QPoint, event->globalPos()), Q_ARG(YTab*, t));
            return;
        }
        if (!(t && t->permanent)) {
            const QPointF centre = QPointF(tabRect(i).topLeft()) + closeButtonCenter(i, isVertical());
            if ((QPointF(event->pos()) - centre).manhattanLength() <= 7) {
                emit tabCloseRequested(i);
                return;
            }
        }
    }
    auto* tabWidget = qobject_cast<YTabWidget*>(parentWidget());
    pressed = true;
    mouseHandler->installOnApplication();
    if (tabWidget) {
        QMouseEvent mapped(event->type(), tabWidget->mapFromGlobal(event->globalPos()), event->globalPos(),
                           event->button(), event->buttons(), event->modifiers());
        tabWidget->tabPress(&mapped);
    }
}

void YTabBar::ymouseMove(QMouseEvent* event)
{
    if (auto* tabWidget = qobject_cast<YTabWidget*>(parentWidget())) {
        QMouseEvent mapped(event->type(), tabWidget->mapFromGlobal(event->globalPos()), event->globalPos(),
                           event->button(), event->buttons(), event->modifiers());
        tabWidget->tabMove(&mapped);
    }
}

void YTabBar::ymouseRelease(QMouseEvent* event)
{
    mouseHandler->removeFromApplication();
    pressed = false;
    if (auto* tabWidget = qobject_cast<YTabWidget*>(parentWidget())) {
        QMouseEvent mapped(event->type(), tabWidget->mapFromGlobal(event->globalPos()), event->globalPos(),
                           event->button(), event->buttons(), event->modifiers());
        tabWidget->tabRelease(&mapped);
    }
    event->ignore();
}

void YTabBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool vertical = isVertical();
    for (int i = 0; i < count(); ++i) {
        p.save();
        const QRect r = tabRect(i);
        YTab* t = tab(i);
        const bool permanent = t && t->permanent;
        p.translate(r.topLeft());
        QRect local;
        if (vertical) {
            local = QRect(0, 0, r.height(), r.width());
            p.translate(0.5, r.height());
            p.rotate(-90);
        } else {
            local = QRect(0, 0, r.width(), r.height());
        }
        const QColor fill = i == currentIndex() ? QColor(0xe2, 0xe3, 0xe4)
                            : permanent         ? QColor(0xfe, 0xfe, 0xf0)
                                                : QColor(0xcb, 0xcc, 0xce);
        p.fillRect(local, fill);
        if (i > 0) {
            p.setPen(QColor(0, 0, 0, 10));
            p.drawLine(QPointF(local.left() - 0.5, local.top()), QPointF(local.left() - 0.5, local.bottom() + 0.5));
        }
        p.setPen(Qt::black);
        if (tabLabelPainter) {
            QFont f = font();
            f.setWeight(count() >= 2 && i == currentIndex() ? QFont::Bold : QFont::Normal);
            p.setFont(f);
            const QRect labelRect = local.adjusted(14, 0, -8, 0);
            tabLabelPainter(this, &p, labelRect, i, vertical);
        }
        if (i == hoveredTab) {
            p.setRenderHint(QPainter::Antialiasing);
            if (!permanent) {
                const QPointF c = closeButtonCenter(i, vertical);
                const int half = (vertical ? r.width() : r.height()) / 2;
                const QPointF cursor = mapFromGlobal(QCursor::pos());
                if ((cursor - (QPointF(r.topLeft()) + c)).manhattanLength() < 6) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(0, 0, 0, 40));
                    p.drawRoundedRect(QRectF(QPointF(2.5, half - 6), QPointF(14.5, half + 6)), 3, 3);
                }
                p.setPen(QPen(Qt::darkGray, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
                p.drawLine(QPointF(5.5, half - 3), QPointF(11.5, half + 3));
                p.drawLine(QPointF(11.5, half - 3), QPointF(5.5, half + 3));
            }
            p.setPen(Qt::darkGray);
            const QTabBar::Shape s = shape();
            const double y = (isSouthShape(s) || isEastShape(s)) ? local.top() + 0.5 : local.bottom() + 0.5;
            p.drawLine(QPointF(local.left() + 0.5, y), QPointF(local.right() + 0.5, y));
        }
        p.restore();
    }
    const QRect b = rect();
    p.setPen(QColor(0xed, 0xee, 0xef));
    if (isSouthShape(shape()))
        p.drawLine(QPointF(b.left() + 0.5, b.bottom() + 0.5), QPointF(b.right() + 0.5, b.bottom() + 0.5));
    else if (isEastShape(shape()))
        p.drawLine(QPointF(b.right() + 0.5, b.top() + 0.5), QPointF(b.right() + 0.5, b.bottom() + 0.5));
}
