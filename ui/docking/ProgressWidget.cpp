#include "ui/docking/ProgressWidget.h"

#include "ui/docking/DockingImages.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YWindowManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const barSheet =
    "QProgressBar{\nborder: 1px solid lightGray;\nborder-radius: 6px;\nbackground-color: transparent;\npadding-right: "
    "3px;\n}\n\nQProgressBar::chunk {\nbackground-color: lightGray;\nborder: 1px solid lightGray;\n"
    "border-top-left-radius: 5px;\nborder-bottom-left-radius: 5px;\n}";
const char* const stopSheet =
    "QToolButton{\nborder: 1px solid lightGray;\nbackground: none;\nborder-radius: 10px;\n}\nQToolButton:hover{\n"
    "border-color: white;\n}\nQToolButton:pressed{\nbackground: lightGray;\nborder-color: lightGray;\n}";
const char* const subStepSheet =
    "QProgressBar{\nborder: none;\nbackground-color: rgb(64, 64, 64);\nmargin-left:2px;\nmargin-right:2px;\n}\n\n"
    "QProgressBar::chunk {\nbackground-color: lightGray;\nborder: none;\n}";

QPalette backdropPalette()
{
    QPalette palette;
    const QColor white(255, 255, 255);
    const QColor shade(0, 0, 0, 102);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base})
            palette.setColor(group, role, white);
        palette.setColor(group, QPalette::Window, shade);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, white);
    palette.setColor(QPalette::Disabled, QPalette::Base, shade);
    palette.setColor(QPalette::Disabled, QPalette::Window, shade);
    return palette;
}

} // namespace

void Ui::ProgressWidget::setupUi(QWidget* form)
{
    ensureDockingImages();
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ProgressWidget"));
    form->resize(475, 414);
    form->setWindowTitle(QCoreApplication::translate("ProgressWidget", "Form"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAutoFillBackground(true);
    widget->setPalette(backdropPalette());
    widget->setStyleSheet(QStringLiteral("*{\ncolor: white;\n}"));
    auto* horizontalLayout2 = new QHBoxLayout(widget);
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* verticalLayout3 = new QVBoxLayout();
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(8);
    verticalLayout3->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    widgetVertical = new QWidget(widget);
    widgetVertical->setObjectName(QStringLiteral("widgetVertical"));
    auto* verticalLayout2 = new QVBoxLayout(widgetVertical);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(widgetVertical);
    label->setObjectName(QStringLiteral("label"));
    label->setPixmap(QPixmap(QStringLiteral(":/images/resources/factory.png")));
    label->setAlignment(Qt::AlignCenter);
    verticalLayout2->addWidget(label);
    verticalLayout2->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    labelProgress = new QLabel(widgetVertical);
    labelProgress->setObjectName(QStringLiteral("labelProgress"));
    labelProgress->setMinimumSize(280, 32);
    QFont font = labelProgress->font();
    font.setPointSize(12);
    labelProgress->setFont(font);
    labelProgress->setAlignment(Qt::AlignCenter);
    labelProgress->setWordWrap(true);
    verticalLayout2->addWidget(labelProgress);
    verticalLayout2->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    const QMargins defaults = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(2, defaults.top(), 2, 14);
    progressBar = new QProgressBar(widgetVertical);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMinimumSize(120, 12);
    progressBar->setMaximumHeight(12);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setStyleSheet(QString::fromLatin1(barSheet));
    horizontalLayout->addWidget(progressBar);
    horizontalLayout->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    buttonStop = new QToolButton(widgetVertical);
    buttonStop->setObjectName(QStringLiteral("buttonStop"));
    buttonStop->setFixedSize(20, 20);
    buttonStop->setText(QStringLiteral("..."));
    buttonStop->setIcon(QIcon(QStringLiteral(":/images/resources/close-frame.png")));
    buttonStop->setIconSize(QSize(8, 8));
    buttonStop->setStyleSheet(QString::fromLatin1(stopSheet));
    horizontalLayout->addWidget(buttonStop);
    verticalLayout2->addLayout(horizontalLayout);

    progressCallback = new QProgressBar(widgetVertical);
    progressCallback->setObjectName(QStringLiteral("progressCallback"));
    progressCallback->setMaximumHeight(2);
    progressCallback->setValue(24);
    progressCallback->setTextVisible(false);
    progressCallback->setStyleSheet(QString::fromLatin1(subStepSheet));
    verticalLayout2->addWidget(progressCallback);

    verticalLayout3->addWidget(widgetVertical);
    verticalLayout3->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout2->addLayout(verticalLayout3);
    horizontalLayout2->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout2->setStretch(0, 50);
    horizontalLayout2->setStretch(2, 50);
    verticalLayout->addWidget(widget);
}

ProgressWidget::ProgressWidget(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    applyUiScale(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    progressCallback->hide();
    connect(buttonStop, &QToolButton::clicked, this, &ProgressWidget::stopClicked);
}

int ProgressWidget::value() const
{
    return progressBar->value();
}

void ProgressWidget::setMessage(const QString& m)
{
    labelProgress->setText(m);
    stopped = false;
}

void ProgressWidget::setValue(int v)
{
    progressBar->setValue(v);
    QCoreApplication::processEvents();
}

void ProgressWidget::setRange(int v)
{
    progressBar->setRange(0, v < 2 ? 1 : v - 1);
}

void ProgressWidget::setIcon(const QString& name)
{
    label->setPixmap(QPixmap(name));
}

void ProgressWidget::showProgress(bool b)
{
    progressBar->setVisible(b);
    buttonStop->setVisible(b);
    stopped = false;
}

void ProgressWidget::setCallbackValue(int v)
{
    if (v < 0) {
        progressCallback->hide();
        return;
    }
    if (progressCallback->isHidden())
        progressCallback->show();
    if (v != progressCallback->value()) {
        progressCallback->setValue(v);
        QCoreApplication::processEvents();
    }
}

void ProgressWidget::stopClicked()
{
    stopped = true;
    emit stop();
}

void ProgressWidget::showEvent(QShowEvent* event)
{
    QScreen* screen = nullptr;
    if (YWindowManager* manager = YWindowManager::instance())
        if (QWidget* frame = manager->activeFrameWindow())
            screen = frame->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry());
    labelProgress->clear();
    QWidget::showEvent(event);
}
