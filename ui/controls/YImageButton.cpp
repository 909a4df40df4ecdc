#include "ui/controls/YImageButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Whether the picture is opaque at a point inside it.
bool opaqueAt(const QImage& image, const QPoint& p)
{
    if (image.isNull() || !image.rect().contains(p))
        return false;
    return image.createAlphaMask().pixelIndex(p) == 1;
}

} // namespace

YImageList::YImageList(const QImage& strip, int cellWidth, int cellHeight)
    : m_strip(strip)
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
{
}

void YImageList::setStrip(const QImage& strip, int cellWidth, int cellHeight)
{
    m_strip = strip;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
}

QImage YImageList::image(int i) const
{
    return image(i, 0);
}

QImage YImageList::image(int column, int row) const
{
    const QRect cell(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight);
    if (m_strip.isNull() || cell.isEmpty() || !m_strip.rect().contains(cell))
        return QImage();
    return m_strip.copy(cell);
}

int imageButtonState(bool hovered, bool pressed, bool checked)
{
    return (checked ? 2 : 0) + (hovered && pressed ? 1 : 0);
}

YImageButton::YImageButton(QWidget* parent)
    : YHoveredWidget(parent)
{
}

void YImageButton::setImageList(const YImageList& images)
{
    m_images = images;
    update();
}

QSize YImageButton::sizeHint() const
{
    return QSize(m_images.cellWidth(), m_images.cellHeight());
}

QImage YImageButton::currentImage() const
{
    const QImage cell = m_images.image(imageButtonState(isHovered(), m_pressed, m_checked));
    if (cell.isNull())
        return cell;
    return cell.scaled(width(), height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool YImageButton::isHoverPoint(const QPoint& p) const
{
    return opaqueAt(currentImage(), p);
}

bool YImageButton::toggle()
{
    m_checked = !m_checked;
    update();
    return m_checked;
}

void YImageButton::setChecked(bool check)
{
    m_checked = check;
    update();
}

void YImageButton::mousePressEvent(QMouseEvent* e)
{
    if (isHoverPoint(e->pos())) {
        m_pressed = true;
        update();
    }
}

void YImageButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (isHoverPoint(e->pos())) {
        if (m_buttonType == 1)
            m_checked = !m_checked;
        emit clicked();
    }
    update();
}

void YImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isHovered() ? 1.0 : 122 / 255.0);
    const QImage image = currentImage();
    if (!image.isNull())
        painter.drawImage(0, 0, image);
}

YImageButtonArray::YImageButtonArray(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void YImageButtonArray::addButton(const YImageList& images)
{
    m_buttons.append({images, QPoint(0, 0), QSize(images.cellWidth(), images.cellHeight())});
    update();
}

void YImageButtonArray::setReversed(bool on)
{
    m_reversed = on;
    update();
}

void YImageButtonArray::setNormalOpacity(int opacity)
{
    m_normalOpacity = opacity;
    update();
}

void YImageButtonArray::setHoverOpacity(int opacity)
{
    m_hoverOpacity = opacity;
    update();
}

void YImageButtonArray::setChecked(int button)
{
    m_checked = button;
    update();
}

QList<int> YImageButtonArray::order() const
{
    QList<int> list;
    for (int i = 0; i < m_buttons.size(); ++i)
        list << (m_reversed ? m_buttons.size() - 1 - i : i);
    return list;
}

QImage YImageButtonArray::buttonImage(int i) const
{
    const QImage cell =
        m_buttons.at(i).images.image(imageButtonState(i == m_hovered, i == m_pressed, i == m_checked));
    return cell.isNull() ? cell : cell.scaledToHeight(height(), Qt::SmoothTransformation);
}

int YImageButtonArray::buttonAt(const QPoint& p) const
{
    ensureLayout();
    int found = -1;
    for (int i : order())
        if (opaqueAt(buttonImage(i), QPoint(p.x() - m_buttons.at(i).position.x(), p.y())))
            found = i;
    return found;
}

void YImageButtonArray::mouseMoveEvent(QMouseEvent* e)
{
    const int b = buttonAt(e->pos());
    if (b < 0) {
        if (m_hovered >= 0) {
            m_hovered = -1;
            update();
        }
        releaseMouse();
        return;
    }
    if (b != m_hovered) {
        m_hovered = b;
        update();
    }
    // Keeps the moves coming while over a button, to see it leave.
    grabMouse();
}

void YImageButtonArray::mousePressEvent(QMouseEvent* e)
{
    const int b = buttonAt(e->pos());
    if (b >= 0) {
        m_pressed = b;
        update();
    }
}

void YImageButtonArray::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pressed >= 0 && buttonAt(e->pos()) == m_pressed) {
        m_checked = m_pressed;
        emit clicked(m_checked);
    }
    m_pressed = -1;
    update();
}

void YImageButtonArray::paintEvent(QPaintEvent*)
{
    ensureLayout();
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_ARGB32);
    m_buffer.fill(Qt::transparent);
    {
        QPainter buffer(&m_buffer);
        for (int i : order()) {
            const QImage image = buttonImage(i);
            if (image.isNull())
                continue;
            const QPoint at = m_buttons.at(i).position;
            // Erase what earlier buttons left under this one's opaque pixels.
            buffer.setOpacity(1.0);
            buffer.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            buffer.drawImage(at, image);
            buffer.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const bool hot = i == m_hovered && (m_pressed < 0 || m_pressed == i);
            buffer.setOpacity((hot ? m_hoverOpacity : m_normalOpacity) / 255.0);
            buffer.drawImage(at, image);
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);
}

void YImageButtonArray::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_buffer = QImage(size(), QImage::Format_ARGB32);
    ensureLayout();
}

QPoint YImageButtonArray::buttonPosition(int i) const
{
    ensureLayout();
    return m_buttons.at(i).position;
}

void YImageButtonArray::ensureLayout() const
{
    if (m_layoutSize == size() && m_layoutCount == m_buttons.size())
        return;
    m_layoutSize = size();
    m_layoutCount = m_buttons.size();
    const int n = m_buttons.size();
    if (n < 2)
        return;
    const int H = height();
    const int W = width();
    auto scaledWidth = [H](const Entry& entry) {
        return entry.size.height() > 0 ? int(entry.size.width() * (double(H) / entry.size.height())) : 0;
    };
    const int first = scaledWidth(m_buttons.first());
    const int last = scaledWidth(m_buttons.last());
    const int step = (W - first / 2 - last / 2) / (n - 1);
    m_buttons.last().position.setX(W - last);
    for (int i = 1; i <= n - 2; ++i)
        m_buttons[i].position.setX(i * step + first / 2 - scaledWidth(m_buttons.at(i)) / 2);
}
