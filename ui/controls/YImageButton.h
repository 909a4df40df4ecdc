#pragma once

// Buttons drawn entirely from bitmaps. YImageList cuts a strip (or grid)
// into equal cells, one per button state; YImageButton is one bitmap
// button whose clickable area is the opaque part of its picture;
// YImageButtonArray is a row of overlapping bitmap buttons spread across
// its width, one of which can be checked.

#include "ui/controls/YHoveredWidget.h"

#include <QImage>
#include <QList>

class YImageList {
public:
    YImageList() = default;
    YImageList(const QImage& strip, int cellWidth, int cellHeight);
    virtual ~YImageList() = default;

    void setStrip(const QImage& strip, int cellWidth, int cellHeight);
    // A cell of the strip or the grid; a null image outside it.
    QImage image(int i) const;
    QImage image(int column, int row) const;
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }

private:
    QImage m_strip;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};

// The cell of a button state: normal 0, pressed 1 (only while hovered),
// checked 2, checked and pressed 3.
int imageButtonState(bool hovered, bool pressed, bool checked);

class YImageButton : public YHoveredWidget {
    Q_OBJECT
public:
    explicit YImageButton(QWidget* parent = nullptr);

    void setImageList(const YImageList& images);
    // 1: a click toggles the checked state.
    void setButtonType(int type) { m_buttonType = type; }
    bool isChecked() const { return m_checked; }
    bool isPressed() const { return m_pressed; }
    QImage currentImage() const;

    QSize sizeHint() const override;
    // The opaque pixels of the current picture.
    bool isHoverPoint(const QPoint& p) const override;

public slots:
    bool toggle();
    void setChecked(bool check);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    YImageList m_images;
    bool m_pressed = false;
    bool m_checked = false;
    int m_buttonType = 0;
};

class YImageButtonArray : public QWidget {
    Q_OBJECT
public:
    explicit YImageButtonArray(QWidget* parent = nullptr);

    void addButton(const YImageList& images);
    int count() const { return m_buttons.size(); }
    QPoint buttonPosition(int i) const;
    void setReversed(bool on);
    void setNormalOpacity(int opacity);
    void setHoverOpacity(int opacity);
    int checkedButton() const { return m_checked; }
    int hoveredButton() const { return m_hovered; }
    int pressedButton() const { return m_pressed; }
    // The topmost button whose opaque pixel lies under the point, -1 none.
    int buttonAt(const QPoint& p) const;

public slots:
    void setChecked(int button);

signals:
    void clicked(int button);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Entry {
        YImageList images;
        QPoint position;
        QSize size;
    };
    QImage buttonImage(int i) const;
    // Spreads the buttons over the width when the size or the buttons
    // changed since the last time (a hidden widget gets no resize events).
    void ensureLayout() const;
    // Button indices in painting and hit-testing order.
    QList<int> order() const;

    int m_pressed = -1;
    int m_hovered = -1;
    int m_checked = -1;
    mutable QList<Entry> m_buttons;
    mutable QSize m_layoutSize;
    mutable int m_layoutCount = 0;
    QImage m_buffer;
    bool m_reversed = false;
    int m_normalOpacity = 100;
    int m_hoverOpacity = 180;
};
