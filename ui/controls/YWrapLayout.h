#pragma once

// Flows its items left to right and starts a new row when the next item
// does not fit, like words in a paragraph. Wrap spacers mark where a row
// may break: in the default mode an overflowing row breaks after its last
// wrap spacer, so the controls between two spacers move together. The
// layout reports its height for a width and can make its parent tall
// enough for it.

#include <QLayout>
#include <QList>

class YWrapLayout : public QLayout {
    Q_OBJECT
    Q_PROPERTY(int horizontalSpacing READ horizontalSpacing WRITE setHorizontalSpacing)
    Q_PROPERTY(int verticalSpacing READ verticalSpacing WRITE setVerticalSpacing)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool resizeParent READ resizeParent WRITE setResizeParent)
    Q_PROPERTY(WrapMode wrapMode READ wrapMode WRITE setWrapMode)
public:
    enum WrapMode { WrapAtItem = 0, WrapAtSpacer = 1 };
    Q_ENUM(WrapMode)

    YWrapLayout();
    explicit YWrapLayout(QWidget* parent);
    ~YWrapLayout() override;

    int horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(int v);
    int verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(int v);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);
    bool resizeParent() const { return m_resizeParent; }
    void setResizeParent(bool on);
    WrapMode wrapMode() const { return m_wrapMode; }
    void setWrapMode(WrapMode mode);

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_items.size(); }
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    void addWrapSpacer(int width);

    void setGeometry(const QRect& r) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    // Any change of items, spacing or mode also forgets the cached height.
    void invalidate() override;
    // Lays out over the parent's width and returns the height needed.
    int fitToParentWidth();

private:
    int flow(const QRect& r, bool testOnly) const;

    QList<QLayoutItem*> m_items;
    int m_horizontalSpacing = 4;
    int m_verticalSpacing = 4;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_resizeParent = true;
    WrapMode m_wrapMode = WrapAtSpacer;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};
