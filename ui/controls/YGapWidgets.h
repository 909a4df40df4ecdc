#pragma once

// Invisible fixed-size gaps that the trim and wrap layouts recognise: they
// take room but paint nothing and let the mouse through.

#include <QWidget>

class YGapWidget : public QWidget {
    Q_OBJECT
public:
    QSize sizeHint() const override { return gapSize(); }
    QSize minimumSizeHint() const override { return gapSize(); }
    virtual QSize gapSize() const { return m_size; }

protected:
    explicit YGapWidget(const QSize& size, QWidget* parent = nullptr);

private:
    QSize m_size;
};

// A fixed-width gap of a horizontal trim layout.
class YHTrimSpacerItem : public YGapWidget {
    Q_OBJECT
public:
    explicit YHTrimSpacerItem(int width, QWidget* parent = nullptr)
        : YGapWidget(QSize(width, 1), parent)
    {
    }
};

// A fixed-height gap of a vertical trim layout.
class YVTrimSpacerItem : public YGapWidget {
    Q_OBJECT
public:
    explicit YVTrimSpacerItem(int height, QWidget* parent = nullptr)
        : YGapWidget(QSize(1, height), parent)
    {
    }
};

// A break mark of a wrapping layout.
class YWrapSpacerItem : public YGapWidget {
    Q_OBJECT
public:
    explicit YWrapSpacerItem(int width, QWidget* parent = nullptr)
        : YGapWidget(QSize(width, 1), parent)
    {
    }
};
