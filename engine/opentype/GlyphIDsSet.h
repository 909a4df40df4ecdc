#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>

namespace otl {

// A set of glyph-name ids (ids of the process-wide glyph-name dictionary):
// an ordered set for lookup, with a list of the same ids beside it. add()
// keeps the list in insertion order; idList() rebuilds it in ascending order.
class GlyphIDsSet {
public:
    using Ids = std::set<uint32_t>;
    using IdList = std::list<uint32_t>;

    const Ids& ids() const { return set_; }
    const IdList& list() const { return list_; }

    bool contains(uint32_t id) const { return set_.count(id) != 0; }
    std::size_t size() const { return set_.size(); }
    bool empty() const { return set_.empty(); }

    // Adds an id not yet present to the set and the end of the list; answers
    // whether it was new.
    bool add(uint32_t id);
    // Removes an id from the set (the list is not touched); answers 0 or 1.
    std::size_t remove(uint32_t id) { return set_.erase(id); }
    // Empties the list and refills it with the set's ids in ascending order.
    const IdList& idList();
    void clear();

    bool operator==(const GlyphIDsSet& other) const { return set_ == other.set_; }
    bool operator!=(const GlyphIDsSet& other) const { return !(*this == other); }

private:
    Ids set_;
    IdList list_;
};

} // namespace otl
