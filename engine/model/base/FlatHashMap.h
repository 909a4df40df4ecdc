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

// The slot array behind FlatHashMap and the font's name index: linear
// probing in a power-of-two table kept at most half full. A Slot tells
// whether it is taken (isUsed) and Home gives the hash of a taken slot.
template <class Slot, class Home>
class FlatSlotTable {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Room for n entries without growing; keeps the contents.
    void reserve(std::size_t n)
    {
        std::size_t capacity = 16;
        while (capacity < n * 2)
            capacity *= 2;
        if (capacity > slots_.size())
            rehash(capacity);
    }

    // Empties the table; the slots stay allocated for the next fill.
    void clear()
    {
        if (size_ == 0)
            return;
        for (Slot& s : slots_)
            if (s.isUsed())
                s = Slot();
        size_ = 0;
    }

protected:
    std::size_t mask() const { return slots_.size() - 1; }

    // Room for one more entry.
    void makeRoom()
    {
        if ((size_ + 1) * 2 > slots_.size())
            rehash(slots_.empty() ? 16 : slots_.size() * 2);
    }

    // The first free slot of the run from the hash (room must be made).
    Slot& freeSlot(std::size_t hash)
    {
        for (std::size_t i = hash & mask();; i = (i + 1) & mask())
            if (!slots_[i].isUsed())
                return slots_[i];
    }

    // Frees slot i and moves later slots of its run up where their home
    // allows, so that no run has a gap (no tombstones).
    void eraseAt(std::size_t i)
    {
        for (std::size_t j = (i + 1) & mask();; j = (j + 1) & mask()) {
            if (!slots_[j].isUsed())
                break;
            const std::size_t home = Home()(slots_[j]) & mask();
            // Slot j may move to i when its home is not within (i, j].
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!between) {
                slots_[i] = std::move(slots_[j]);
                i = j;
            }
        }
        slots_[i] = Slot();
        --size_;
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;

private:
    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (Slot& s : old)
            if (s.isUsed())
                freeSlot(Home()(s)) = std::move(s);
    }
};

template <class Key, class Value>
struct FlatMapSlot {
    Key key{};
    Value value{};
    bool used = false;
    bool isUsed() const { return used; }
    void take() { used = true; }
};

// With pointer values the value itself tells whether the slot is taken.
template <class Key, class Value>
struct FlatMapPointerSlot {
    Key key{};
    Value value{};
    bool isUsed() const { return value != nullptr; }
    void take() {}
};

template <class Key, class Value>
using FlatMapSlotOf = std::conditional_t<std::is_pointer<Value>::value, FlatMapPointerSlot<Key, Value>,
                                         FlatMapSlot<Key, Value>>;

template <class Hash>
struct FlatKeyHome {
    template <class Slot>
    std::size_t operator()(const Slot& s) const { return Hash()(s.key); }
};

template <class Key, class Value, class Hash = FlatDefaultHash<Key>>
class FlatHashMap : public FlatSlotTable<FlatMapSlotOf<Key, Value>, FlatKeyHome<Hash>> {
    using Slot = FlatMapSlotOf<Key, Value>;
    using Base = FlatSlotTable<Slot, FlatKeyHome<Hash>>;
    using Base::mask;
    using Base::slots_;

public:
    // The value of the key, or Value{} when it is missing.
    Value find(const Key& key) const
    {
        const std::size_t at = position(key);
        return at == kNone ? Value{} : slots_[at].value;
    }

    bool contains(const Key& key) const { return find(key) != Value{}; }

    // The entry of the key, added as Value{} when missing.
    Value& operator[](const Key& key)
    {
        const std::size_t at = position(key);
        if (at != kNone)
            return slots_[at].value;
        this->makeRoom();
        Slot& s = this->freeSlot(Hash()(key));
        s.take();
        s.key = key;
        ++this->size_;
        return s.value;
    }

    // Removes the key (nothing when it is missing).
    void erase(const Key& key)
    {
        const std::size_t at = position(key);
        if (at != kNone)
            this->eraseAt(at);
    }

private:
    static constexpr std::size_t kNone = ~std::size_t(0);

    std::size_t position(const Key& key) const
    {
        if (slots_.empty())
            return kNone;
        for (std::size_t i = Hash()(key) & mask();; i = (i + 1) & mask()) {
            if (!slots_[i].isUsed())
                return kNone;
            if (slots_[i].key == key)
                return i;
        }
    }
};

} // namespace sx
