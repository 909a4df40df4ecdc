#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class YFrameWindow;
class QWidget;

// One document window: the document widget shown as a tab of a frame
// window, with the caller's id and title. The window owns its widget and
// schedules it for deletion when it goes.
class YWindow : public QObject {
    Q_OBJECT
public:
    YWindow(YFrameWindow* frameWindow, int id, const QString& title, QWidget* widget, bool permanent);
    ~YWindow() override;

    int id;
    YFrameWindow* frameWindow;
    QString title;
    QPointer<QWidget> widget;
    bool permanent;
    bool dockable = true;
    bool closing = false;

    void setPermanent(bool b);
    void setDockable(bool b);
    // Whether its frame window shows its tab bar.
    bool isTabbed() const;

public slots:
    void doWindowTitleChanged(const QString& title);
};

Q_DECLARE_METATYPE(YWindow*)
