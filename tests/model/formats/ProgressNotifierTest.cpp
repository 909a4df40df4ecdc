#include "model/formats/BlockWriterTQC.h"
#include "model/formats/ProgressNotifier.h"
#include "model/workspace/StorageInfo.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(ProgressNotifier, StopIsASlotThatSetsTheFlag)
{
    ProgressNotifier notifier;
    EXPECT_FALSE(notifier.isStopped());
    ProgressNotifier button;  // stands in for the progress display's stop signal
    QObject::connect(&button, &ProgressNotifier::progressStarted, &notifier, &ProgressNotifier::stop);
    emit button.progressStarted(QStringLiteral("Saving"));
    EXPECT_TRUE(notifier.isStopped());
    notifier.setStopped(false);  // a new run clears it
    EXPECT_TRUE(QMetaObject::invokeMethod(&notifier, "stop"));
    EXPECT_TRUE(notifier.isStopped());
}

TEST(ProgressNotifier, LongWalksReportAtMostEveryTenthOfASecondAndStopWhenAsked)
{
    StorageInfo storage(StorageInfo::ModePackage);
    QByteArray bytes;
    {
        BlockWriterTQC silent(&bytes, &storage, nullptr);
        EXPECT_TRUE(silent.continueLongWalk(1, 2));  // no notifier: never stops
    }

    ProgressNotifier notifier;
    QSignalSpy reports(&notifier, &ProgressNotifier::progress);
    BlockWriterTQC writer(&bytes, &storage, &notifier);
    notifier.stop();
    // Within the first 100 ms nothing is reported and the stop flag waits.
    EXPECT_TRUE(writer.continueLongWalk(1, 10));
    EXPECT_EQ(reports.count(), 0);
    QThread::msleep(120);
    EXPECT_FALSE(writer.continueLongWalk(2, 10));
    EXPECT_EQ(reports.count(), 0);

    notifier.setStopped(false);
    QThread::msleep(120);
    EXPECT_TRUE(writer.continueLongWalk(5, 10));
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 50);
    EXPECT_TRUE(writer.continueLongWalk(6, 10));  // too soon for another report
    EXPECT_EQ(reports.count(), 1);
    QThread::msleep(120);
    EXPECT_TRUE(writer.continueLongWalk(30, 0));  // an unknown total reports 0
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(1).at(0).toInt(), 0);
}

} // namespace
