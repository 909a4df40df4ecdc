#pragma once

#include "ui/docking/YDragDropContracts.h"

#include <QObject>
#include <QPointer>

class YTabWidget;

// The record of one tab: its page, title, an owner's value, whether it is
// permanent, and the sizes the page had in its last panel. A tab can be
// dragged out of its tab widget. The page is never deleted by the tab.
class YTab : public QObject, public YDropItem {
    Q_OBJECT
public:
    YTab(QWidget* widget, const QString& title, bool permanent);
    YTab(QWidget* widget, const QString& title, const QVariant& value, bool permanent);

    YTabWidget* tabWidget = nullptr;
    QWidget* widget;
    QString title;
    QVariant value;
    bool permanent;
    QSize floatingSize{-1, -1};
    QSize dockedVerticalSize{-1, -1};
    QSize dockedHorizontalSize{-1, -1};

    QWidget* dragWidget() const override;
    // The page's minimum panel size (its minimum size when it is no panel widget).
    QSize dockedSize(int orientation) const override;

signals:
    void closeRequested();

public slots:
    void onWidgetDestroyed();
};

Q_DECLARE_METATYPE(YTab*)
