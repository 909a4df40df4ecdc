#pragma once

// The actions of an action group as a row of joined segments, each an icon
// or a text, the checked one highlighted. Its compact form (property
// `compact`, switched by the trim layouts) shows only the checked segment
// and opens a menu of all actions when pressed.

#include "ui/controls/YCanvasWidget.h"

#include <QPointer>

class QAction;
#include <QActionGroup>

class YRoundSegmentedButton : public YCanvasWidget {
    Q_OBJECT
    Q_PROPERTY(int height READ segmentHeight WRITE setHeight)
    Q_PROPERTY(double checkedOpacity READ checkedOpacity WRITE setCheckedOpacity)
    Q_PROPERTY(bool compact READ isCompact WRITE setCompact)
public:
    struct Segment {
        QRect rect;
        QAction* action = nullptr;
    };

    YRoundSegmentedButton(int height, QActionGroup* group, QWidget* parent = nullptr);

    int segmentHeight() const { return m_height; }
    void setHeight(int h);
    qreal checkedOpacity() const { return m_checkedOpacity; }
    void setCheckedOpacity(qreal x);
    bool isCompact() const { return m_compact; }
    void setCompact(bool on);
    QActionGroup* actionGroup() const { return m_group; }
    void setActionGroup(QActionGroup* g);
    const QList<Segment>& segments() const { return m_segments; }
    void resetStyle();

    // The first segment whose action is checked, -1 when none.
    int currentSegment() const;
    int segmentAt(const QPoint& p) const;

    QSize sizeHint() const override { return buttonSize(); }
    QSize minimumSizeHint() const override { return buttonSize(); }
    virtual QSize buttonSize() const;
    QPainterPath shapePath() const override;
    void adjustFont(QFont& f) override;

public slots:
    void onActionChanged();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void layoutSegments();
    // The segment the compact form shows: the checked one, else the first.
    int shownSegment() const;
    QRect compactRect() const;
    QPainterPath segmentPath(int i) const;
    void paintContent(QPainter& painter, const Segment& s, const QRect& r);
    int radius() const;

    int m_height;
    qreal m_checkedOpacity = 0.0;
    QPointer<QActionGroup> m_group;
    QList<Segment> m_segments;
    bool m_compact = false;
};
