#include "engine/model/base/PoolAllocator.h"

#include <atomic>
#include <new>

namespace sx::pool {

namespace {

constexpr size_t kClasses = kLargestBlock / kGranule;
constexpr size_t kSlabBytes = 256 * 1024;
// Free blocks a thread keeps per size; further ones go to the shared list at
// once. Without the cap, fonts built on a worker and freed on the main thread
// would pile up on the main thread's lists while the worker cut new slabs.
constexpr size_t kKeptPerClass = 16384;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks of threads that ended; a thread whose own list runs dry takes a
// whole list at once, so no block is ever popped alone (no ABA hazard).
std::atomic<FreeBlock*> sharedLists[kClasses];

// Trivially destructible, so blocks freed late in a thread's exit (after
// its hand-over ran) still find a list.
struct ThreadLists {
    FreeBlock* lists[kClasses];
    FreeBlock* tails[kClasses]; // the last block of each list when known
    size_t kept[kClasses];      // blocks this thread freed onto each list
    char* slab;
    size_t left;
};
thread_local ThreadLists local{};

void handOver(FreeBlock*& list, FreeBlock* tail, std::atomic<FreeBlock*>& shared)
{
    if (!list)
        return;
    if (!tail)
        for (tail = list; tail->next;)
            tail = tail->next;
    FreeBlock* head = shared.load(std::memory_order_relaxed);
    do
        tail->next = head;
    while (!shared.compare_exchange_weak(head, list, std::memory_order_release, std::memory_order_relaxed));
    list = nullptr;
}

// Armed (and so registered for the thread's exit) by a thread's first use.
struct HandOverAtExit {
    bool armed = false;
    ~HandOverAtExit()
    {
        for (size_t c = 0; c < kClasses; ++c)
            handOver(local.lists[c], local.tails[c], sharedLists[c]);
    }
};
thread_local HandOverAtExit handOverAtExit;

size_t classOf(size_t size) { return (size + kGranule - 1) / kGranule - 1; }

} // namespace

void* take(size_t size)
{
    const size_t c = classOf(size);
    FreeBlock*& list = local.lists[c];
    if (!list && sharedLists[c].load(std::memory_order_relaxed)) {
        // The drawn list must go back when this thread ends, even if the
        // thread never reaches a slab or an empty list.
        handOverAtExit.armed = true;
        list = sharedLists[c].exchange(nullptr, std::memory_order_acquire);
        local.tails[c] = nullptr;
        local.kept[c] = 0;
    }
    if (FreeBlock* block = list) {
        list = block->next;
        if (local.kept[c])
            --local.kept[c];
        return block;
    }
    handOverAtExit.armed = true;
    const size_t bytes = (c + 1) * kGranule;
    if (local.left < bytes) {
        local.slab = static_cast<char*>(::operator new(kSlabBytes));
        local.left = kSlabBytes;
    }
    void* block = local.slab;
    local.slab += bytes;
    local.left -= bytes;
    return block;
}

void give(void* block, size_t size)
{
    const size_t c = classOf(size);
    if (local.kept[c] >= kKeptPerClass) {
        // Pushed alone; the shared list is only ever drained whole, so this
        // adds no ABA hazard.
        FreeBlock* one = new (block) FreeBlock{nullptr};
        handOver(one, one, sharedLists[c]);
        return;
    }
    FreeBlock*& list = local.lists[c];
    if (!list) {
        handOverAtExit.armed = true;
        local.tails[c] = static_cast<FreeBlock*>(block);
    }
    list = new (block) FreeBlock{list};
    ++local.kept[c];
}

} // namespace sx::pool
