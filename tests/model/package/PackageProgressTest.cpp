#include "model/package/Package.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(PackageProgress, AWriterThreadSeesAStopAskedOnTheMainThread)
{
    bxPackage package = bxPackage::create();
    ProgressNotifier* notifier = package.progressNotifier();
    ASSERT_NE(notifier, nullptr);
    EXPECT_EQ(bxPackage().progressNotifier(), nullptr);
    EXPECT_FALSE(notifier->isStopped());

    std::atomic<bool> started{false};
    std::thread writer([&] {
        started = true;
        while (!notifier->isStopped())
            std::this_thread::yield();
    });
    while (!started)
        std::this_thread::yield();
    notifier->stop();  // the interface's stop button
    writer.join();     // ends only when the writer saw the flag
    EXPECT_TRUE(notifier->isStopped());
    package.release();
}

} // namespace
