#include "engine/model/base/PoolAllocator.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <thread>
#include <vector>

namespace {

using Pooled = std::list<int, sx::PoolAllocator<int>>;

TEST(PoolAllocator, ListsBehaveAsWithThePlainAllocator)
{
    Pooled a{1, 2, 3};
    Pooled b = a;
    b.push_front(0);
    a.splice(a.end(), b, b.begin());
    EXPECT_EQ(a, (Pooled{1, 2, 3, 0}));
    EXPECT_EQ(b, (Pooled{1, 2, 3}));
    a.sort();
    EXPECT_EQ(a, (Pooled{0, 1, 2, 3}));
}

#ifndef SX_POOL_DISABLED
// Blocks freed on a thread that then ends are not lost: another thread's
// allocations reuse them.
TEST(PoolAllocator, BlocksFreedOnAnEndedThreadServeOtherThreads)
{
    struct Big {
        char bytes[200]; // a block size no other test here uses
    };
    sx::PoolAllocator<Big> pool;
    std::set<Big*> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.insert(pool.allocate(1));
    std::thread([&] {
        for (Big* b : blocks)
            pool.deallocate(b, 1);
    }).join();
    int reused = 0;
    std::set<Big*> again;
    for (int i = 0; i < 100; ++i) {
        Big* b = pool.allocate(1);
        reused += blocks.count(b) ? 1 : 0;
        again.insert(b);
    }
    EXPECT_EQ(again.size(), 100u);
    EXPECT_EQ(reused, 100);
    for (Big* b : again)
        pool.deallocate(b, 1);
}

// A thread that only draws blocks from the shared list, using one and
// freeing it again, still hands the rest back when it ends.
TEST(PoolAllocator, BlocksDrawnByAnEndedThreadAreHandedBack)
{
    struct Odd {
        char bytes[232]; // a block size no other test here uses
    };
    sx::PoolAllocator<Odd> pool;
    std::set<Odd*> blocks;
    for (int i = 0; i < 50; ++i)
        blocks.insert(pool.allocate(1));
    std::thread([&] {
        for (Odd* b : blocks)
            pool.deallocate(b, 1);
    }).join();
    std::thread([&] { pool.deallocate(pool.allocate(1), 1); }).join();
    int reused = 0;
    std::set<Odd*> again;
    for (int i = 0; i < 50; ++i) {
        Odd* b = pool.allocate(1);
        reused += blocks.count(b) ? 1 : 0;
        again.insert(b);
    }
    EXPECT_EQ(reused, 50);
    for (Odd* b : again)
        pool.deallocate(b, 1);
}
// Blocks one thread allocates and another, still running, frees do not
// all stay with the freeing thread: beyond what it keeps, they serve others.
TEST(PoolAllocator, BlocksFreedBeyondWhatAThreadKeepsServeOtherThreads)
{
    struct Wide {
        char bytes[248]; // a block size no other test here uses
    };
    constexpr int kCount = 20000; // more than a thread keeps of one size
    sx::PoolAllocator<Wide> pool;
    std::set<Wide*> blocks;
    std::thread([&] {
        for (int i = 0; i < kCount; ++i)
            blocks.insert(pool.allocate(1));
    }).join();
    for (Wide* b : blocks)
        pool.deallocate(b, 1); // this thread lives on
    int reused = 0;
    std::thread([&] {
        std::vector<Wide*> again;
        for (int i = 0; i < kCount; ++i) {
            again.push_back(pool.allocate(1));
            reused += blocks.count(again.back()) ? 1 : 0;
        }
        for (Wide* b : again)
            pool.deallocate(b, 1);
    }).join();
    EXPECT_GE(reused, 3000);
}
#endif

} // namespace
