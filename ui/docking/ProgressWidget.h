#pragma once

#include "ui/docking/UiScale.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

namespace Ui {
// The widgets of the progress overlay.
struct ProgressWidget {
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QWidget* widgetVertical = nullptr;
    QLabel* label = nullptr;
    QLabel* labelProgress = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QProgressBar* progressBar = nullptr;
    QToolButton* buttonStop = nullptr;
    QProgressBar* progressCallback = nullptr;
    void setupUi(QWidget* form);
};
} // namespace Ui

// The overlay that long operations show over the work area of a screen:
// an icon, a message, a progress bar with a stop button and a thin bar for
// the progress of a sub-step.
class ProgressWidget : public QWidget, public Ui::ProgressWidget, public ScaleUiObj {
    Q_OBJECT
public:
    explicit ProgressWidget(QWidget* parent = nullptr);

    bool stopped = false;
    int value() const;

signals:
    void stop();

public slots:
    void setMessage(const QString& m);
    void setValue(int v);
    void setRange(int v);
    void setIcon(const QString& name);
    void showProgress(bool b);
    void setCallbackValue(int v);

private slots:
    void stopClicked();

protected:
    void showEvent(QShowEvent* event) override;
};
