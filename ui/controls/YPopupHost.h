#pragma once

// Pop-ups of the painted controls drawn inside the canvas instead of in
// windows of their own, so the canvas keeps the focus.
//
// YPopupHost is a transparent overlay over the canvas viewport: while no
// pop-up is open every mouse event goes through it; while one is open it
// paints the pop-up and hands mouse, key and wheel events to it.
// YPopupWidget is a canvas widget that paints its pop-up part on the
// host's painter.

#include "ui/controls/YCanvasWidget.h"

#include <QPointer>

class YPopupWidget;

class YPopupHost : public QWidget {
    Q_OBJECT
public:
    explicit YPopupHost(QWidget* parent = nullptr);

    QWidget* popup() const { return m_popup; }
    void showPopup(YPopupWidget* w);
    void hidePopup();

    bool eventFilter(QObject* obj, QEvent* e) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<QWidget> m_popup;
};

class YPopupWidget : public YCanvasWidget {
    Q_OBJECT
public:
    YPopupWidget(QWidget* parent, QWidget* host);

    QWidget* host() const { return m_host; }

    // Paints the pop-up part in host coordinates.
    virtual void paintPopup(QPainter* painter);
    virtual bool popupContains(const QPoint& p) const;

    // Each the identity without a host.
    QPoint mapToHost(const QPoint& p) const;
    QRect mapRectToHost(const QRect& r) const;
    QPoint mapFromHost(const QPoint& p) const;
    QRect mapRectFromHost(const QRect& r) const;

protected:
    YPopupHost* popupHost() const { return qobject_cast<YPopupHost*>(m_host); }

private:
    QPointer<QWidget> m_host;
};
