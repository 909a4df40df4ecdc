#pragma once
// An open-addressing hash map for the large lookup tables of the engine
// (the maps of the font's glyph index, the font's set of listed glyphs):
// slots live in one array, so filling and emptying allocate nothing per
// entry and a lookup touches one or two cache lines.
// A missing key reads as Value{}. With pointer values a null pointer marks
// an empty slot, which keeps slots small: remove a key with erase, never by
// storing null over it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sx {

// A random odd number drawn once per process: keys read from a file (Unicode
// values of a crafted cmap, say) cannot be chosen to fill one run of slots.
inline uint64_t flatHashSeed()
{
    static const uint64_t seed = [] {
        std::random_device device;
        return ((uint64_t(device()) << 32) ^ device()) | 1u;
    }();
    return seed;
}

// Integer keys of the glyph index (ids, name ids, Unicode values) come in
// runs: keys within one block of 65,536 keep their order, so a run fills
// neighbouring slots (one cache line serves several), while the blocks are
// spread apart by a seeded multiplicative hash of the high bits.
struct FlatIntHash {
    std::size_t operator()(uint64_t key) const
    {
        return static_cast<std::size_t>(key ^ (((key >> 16) + 1) * flatHashSeed()));
    }
};

// Names: the library's string hash, mixed with the seed (a name set chosen
// to fill one run of slots for a fixed hash does not do so here).
inline std::size_t flatStringHash(const std::string& text)
{
    uint64_t h = std::hash<std::string>()(text) ^ flatHashSeed();
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

// Pointers: the low bits are alignment, the rest follow allocation order.
struct FlatPointerHash {
    std::size_t operator()(const void* p) const { return FlatIntHash()(reinterpret_cast<std::uintptr_t>(p) >> 4); }
};

template <class Key>
using FlatDefaultHash =
    std::conditional_t<std::is_integral<Key>::value, FlatIntHash,
                       std::conditional_t<std::is_pointer<Key>::value, FlatPointerHash, std::hash<Key>>>;

// Frees slot i of a linear-probing table and moves later slots of its run
// up where their home slot allows (no tombstones).
template <class Slot, class HomeHash>
void closeGap(std::vector<Slot>& table, std::size_t i, HomeHash homeHash)
{
    const std::size_t mask = table.size() - 1;
    for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (!table[j].isUsed()) {
            table[i] = Slot();
            return;
        }
        const std::size_t home = homeHash(table[j]) & mask;
        // Slot j may move to i when its home is not within (i, j].
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!between) {
            table[i] = std::move(table[j]);
            i = j;
        }
    }
}

template <class Key, class Value, class Hash = FlatDefaultHash<Key>>
class FlatHashMap {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Room for n keys without growing; keeps the contents.
    void reserve(std::size_t n)
    {
        std::size_t capacity = 16;
        while (capacity < n * 2)
            capacity *= 2;
        if (capacity > slots_.size())
            rehash(capacity);
    }

    // Empties the map; the slots stay allocated for the next fill.
    void clear()
    {
        if (size_ == 0)
            return;
        for (Slot& s : slots_)
            if (s.isUsed())
                s = Slot();
        size_ = 0;
    }

    // The value of the key, or Value{} when it is missing.
    Value find(const Key& key) const
    {
        if (slots_.empty())
            return Value{};
        for (std::size_t i = Hash()(key) & mask();; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (!s.isUsed())
                return Value{};
            if (s.key == key)
                return s.value;
        }
    }

    bool contains(const Key& key) const { return find(key) != Value{}; }

    // The entry of the key, added as Value{} when missing.
    Value& operator[](const Key& key)
    {
        if ((size_ + 1) * 2 > slots_.size())
            rehash(slots_.empty() ? 16 : slots_.size() * 2);
        for (std::size_t i = Hash()(key) & mask();; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (!s.isUsed()) {
                s.take();
                s.key = key;
                ++size_;
                return s.value;
            }
            if (s.key == key)
                return s.value;
        }
    }

    // Removes the key; later keys of its run move up, so every run stays
    // without gaps.
    void erase(const Key& key)
    {
        if (slots_.empty())
            return;
        for (std::size_t i = Hash()(key) & mask();; i = (i + 1) & mask()) {
            if (!slots_[i].isUsed())
                return;
            if (slots_[i].key == key) {
                closeGap(slots_, i, [](const Slot& s) { return Hash()(s.key); });
                --size_;
                return;
            }
        }
    }

private:
    static constexpr bool kPointerValues = std::is_pointer<Value>::value;

    struct FlaggedSlot {
        Key key{};
        Value value{};
        bool used = false;
        bool isUsed() const { return used; }
        void take() { used = true; }
    };
    // The value itself tells whether the slot is taken.
    struct PointerSlot {
        Key key{};
        Value value{};
        bool isUsed() const { return value != nullptr; }
        void take() {}
    };
    using Slot = std::conditional_t<kPointerValues, PointerSlot, FlaggedSlot>;

    std::size_t mask() const { return slots_.size() - 1; }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        size_ = 0;
        for (Slot& s : old) {
            if (!s.isUsed())
                continue;
            for (std::size_t i = Hash()(s.key) & mask();; i = (i + 1) & mask()) {
                Slot& t = slots_[i];
                if (!t.isUsed()) {
                    t = std::move(s);
                    ++size_;
                    break;
                }
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

} // namespace sx
