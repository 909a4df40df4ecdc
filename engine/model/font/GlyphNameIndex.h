#pragma once
// The by-name map of the font's glyph index: an open-addressing table of
// (hash of the name, glyph) slots that compares names through the glyphs
// themselves, so that filling it copies no name and a 65,535-glyph font
// needs a table of 2 MB. Like the rest of the index it reflects the names
// at the last rebuild: a glyph renamed since is found under neither name
// until the next one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>


namespace sx {

class Glyph;

class GlyphNameIndex {
public:
    void reserve(std::size_t n)
    {
        std::size_t capacity = 16;
        while (capacity < n * 2)
            capacity *= 2;
        if (capacity > slots_.size())
            rehash(capacity);
    }

    void clear()
    {
        if (size_ == 0)
            return;
        for (Slot& s : slots_)
            s = Slot();
        size_ = 0;
    }

    Glyph* find(const std::string& name) const;

    // The glyph becomes the entry of its name (a later glyph of one name
    // replaces the earlier one).
    void enter(Glyph* glyph)
    {
        if ((size_ + 1) * 2 > slots_.size())
            rehash(slots_.empty() ? 16 : slots_.size() * 2);
        place(glyph);
    }

    // Takes the glyph out, when it is the entry of its current name.
    void erase(const Glyph* glyph);

private:
    struct Slot {
        std::size_t hash = 0;
        Glyph* glyph = nullptr;  // null: the slot is free
        bool isUsed() const { return glyph != nullptr; }
    };

    std::size_t mask() const { return slots_.size() - 1; }

    void place(Glyph* glyph);

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        size_ = 0;
        for (const Slot& s : old) {
            if (!s.glyph)
                continue;
            for (std::size_t i = s.hash & mask();; i = (i + 1) & mask()) {
                if (!slots_[i].glyph) {
                    slots_[i] = s;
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
