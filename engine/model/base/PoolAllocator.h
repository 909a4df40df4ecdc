#pragma once

#include <cstddef>
#include <memory>

namespace sx {

// Fixed-size blocks for the elements of node-based containers that big
// fonts hold by the million (outline nodes, hint commands). A block comes
// from the calling thread's free list, else from a slab; a freed block goes
// onto the freeing thread's list, so no lock is taken on either path. A
// thread that ends hands its free blocks to a shared list the others draw
// from, and a thread holding many free blocks of a size passes further ones
// straight to that list. Slabs are kept for the life of the process: memory a closed font
// used serves the next one.
namespace pool {

void* take(size_t size);
void give(void* block, size_t size);

// Block sizes are rounded up to this; one free list per multiple.
constexpr size_t kGranule = 8;
constexpr size_t kLargestBlock = 512;

} // namespace pool

// Builds with the address sanitizer use the plain allocator, so it still
// sees every use after free.
#if defined(__SANITIZE_ADDRESS__)
#define SX_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SX_POOL_DISABLED 1
#endif
#endif

template <typename T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
#ifndef SX_POOL_DISABLED
        if (n == 1 && sizeof(T) <= pool::kLargestBlock && alignof(T) <= pool::kGranule)
            return static_cast<T*>(pool::take(sizeof(T)));
#endif
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept
    {
#ifndef SX_POOL_DISABLED
        if (n == 1 && sizeof(T) <= pool::kLargestBlock && alignof(T) <= pool::kGranule) {
            pool::give(p, sizeof(T));
            return;
        }
#endif
        std::allocator<T>().deallocate(p, n);
    }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const PoolAllocator<U>&) const noexcept { return false; }
};

} // namespace sx
