#include "ui/docking/ProgressWidget.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Records whether a posted event was delivered.
class Probe : public QObject {
public:
    bool delivered = false;

protected:
    void customEvent(QEvent*) override { delivered = true; }
};

bool processesEvents(const std::function<void()>& action)
{
    Probe probe;
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    action();
    const bool delivered = probe.delivered;
    QCoreApplication::removePostedEvents(&probe);
    return delivered;
}

} // namespace

TEST(ProgressWidget, FormNamesAndSheets)
{
    ProgressWidget w;
    EXPECT_EQ(w.objectName(), QStringLiteral("ProgressWidget"));
    for (const char* name : {"widget", "widgetVertical", "label", "labelProgress", "progressBar", "buttonStop",
                             "progressCallback", "verticalLayout", "horizontalLayout"})
        EXPECT_TRUE(w.findChild<QObject*>(QLatin1String(name))) << name;
    EXPECT_TRUE(w.progressBar->styleSheet().startsWith(QStringLiteral("QProgressBar{\nborder: 1px solid lightGray;")));
    EXPECT_TRUE(w.buttonStop->styleSheet().contains(QStringLiteral("border-radius: 10px;")));
    EXPECT_EQ(w.widget->styleSheet(), QStringLiteral("*{\ncolor: white;\n}"));
    EXPECT_EQ(w.widget->palette().color(QPalette::Active, QPalette::Window), QColor(0, 0, 0, 102));
    EXPECT_TRUE(w.progressCallback->isHidden());
    EXPECT_FALSE(w.label->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(int(w.windowFlags() & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint)), 0x2000800);
}

TEST(ProgressWidget, RangesCountStepsFromZero)
{
    ProgressWidget w;
    const struct {
        int steps, maximum;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {10, 9}};
    for (const auto& c : cases) {
        w.setRange(c.steps);
        EXPECT_EQ(w.progressBar->minimum(), 0);
        EXPECT_EQ(w.progressBar->maximum(), c.maximum) << c.steps;
    }
    EXPECT_TRUE(processesEvents([&] { w.setValue(3); }));
    EXPECT_EQ(w.value(), 3);
}

TEST(ProgressWidget, SubStepBarHidesShowsAndSkipsUnchangedValues)
{
    ProgressWidget w;
    w.setCallbackValue(-1);
    EXPECT_TRUE(w.progressCallback->isHidden());
    EXPECT_TRUE(processesEvents([&] { w.setCallbackValue(0); }));
    EXPECT_FALSE(w.progressCallback->isHidden());
    EXPECT_EQ(w.progressCallback->value(), 0);
    EXPECT_FALSE(processesEvents([&] { w.setCallbackValue(0); }));
    w.setCallbackValue(-5);
    EXPECT_TRUE(w.progressCallback->isHidden());
}

TEST(ProgressWidget, StopFlagClearedByMessagesAndShowProgress)
{
    ProgressWidget w;
    QSignalSpy stop(&w, &ProgressWidget::stop);
    QTest::mouseClick(w.buttonStop, Qt::LeftButton);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_TRUE(w.stopped);
    w.setMessage(QStringLiteral("Adding font:\nA.otf"));
    EXPECT_FALSE(w.stopped);
    EXPECT_EQ(w.labelProgress->text(), QStringLiteral("Adding font:\nA.otf"));
    QTest::mouseClick(w.buttonStop, Qt::LeftButton);
    w.showProgress(false);
    EXPECT_FALSE(w.stopped);
    EXPECT_TRUE(w.progressBar->isHidden());
    EXPECT_TRUE(w.buttonStop->isHidden());
}

TEST(ProgressWidget, ShowingCoversTheWorkAreaAndClearsTheMessage)
{
    ProgressWidget w;
    w.setMessage(QStringLiteral("Working"));
    w.show();
    EXPECT_EQ(w.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(w.labelProgress->text().isEmpty());
}
