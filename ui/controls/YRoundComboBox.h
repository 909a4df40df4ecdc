#pragma once

// A pill-shaped combo box whose item list opens on a pop-up host: the
// current item is drawn over the box itself and the others below it, in
// their order. A press opens the list; a drag-release on an item, or a
// later press, closes it.

#include "ui/controls/YPopupHost.h"

#include <QStringList>

class YRoundComboBox : public YPopupWidget {
    Q_OBJECT
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentText READ currentText)
    Q_PROPERTY(int height READ boxHeight WRITE setHeight)
public:
    YRoundComboBox(int height, QWidget* parent, QWidget* host);

    int count() const { return m_items.size(); }
    // The stored index; one outside the items reads as no current item.
    int currentIndex() const { return m_currentIndex; }
    QString currentText() const;
    int boxHeight() const { return m_height; }
    void setHeight(int h);
    bool isPopupOpen() const { return m_popupOpen; }
    int highlighted() const { return m_highlighted; }

    // The open list and its rows, in host coordinates.
    QRect listRect() const;
    QRect itemRect(int i) const;
    // The item under a point of this widget, -1 for none.
    int itemAt(const QPoint& p) const;

    QSize sizeHint() const override { return boxSize(); }
    QSize minimumSizeHint() const override { return boxSize(); }
    virtual QSize boxSize() const;
    QPainterPath shapePath() const override;
    void adjustFont(QFont& f) override;
    void paintPopup(QPainter* painter) override;
    bool popupContains(const QPoint& hostPoint) const override;

public slots:
    void addItem(const QString& item);
    // Silent: emits nothing.
    void setCurrentIndex(int index);

signals:
    void currentIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The valid current index, or -1.
    int current() const;
    int row(int i) const;
    int itemWidth(const QString& text) const;
    QPainterPath listPath() const;
    void choose(int i);
    void closeList();
    void tellParentIgnoreHover(bool on);

    int m_height;
    QStringList m_items;
    int m_currentIndex = -1;
    bool m_popupOpen = false;
    QPoint m_pressPoint;
    int m_highlighted = 0;
};
