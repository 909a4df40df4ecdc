#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <vector>

namespace sx {
class Glyph;
}

namespace otl {

// Translates between the glyph indices of one font (the 16-bit numbers of
// the file form) and glyph-name ids, for one reading or writing of layout
// tables. A glyph's index is its position among the non-null entries of the
// font's glyph list; glyphs with an empty name have no entry.
class GlyphIndexMap {
public:
    GlyphIndexMap() = default;
    explicit GlyphIndexMap(const std::vector<sx::Glyph*>& glyphs);
    // Null entries are dropped before the indices are counted.
    explicit GlyphIndexMap(const std::list<sx::Glyph*>& glyphs);

    void rebuild(const std::vector<sx::Glyph*>& glyphs);

    // The id of a glyph index, 0 when the index has none.
    uint32_t idOfIndex(uint16_t index) const;
    // The index of an id, 0 when absent (0 is also the first glyph's index:
    // use findIndex where the two must be told apart).
    uint16_t indexOfId(uint32_t id) const;
    std::optional<uint16_t> findIndex(uint32_t id) const;
    bool hasId(uint32_t id) const { return indexById_.count(id) != 0; }
    // Appends every id in ascending id order.
    void allIds(std::list<uint32_t>& out) const;
    // Gives each index a new id without a name (taken from the glyph-name
    // table's counter), replacing what the index had.
    void assignFreshIds(const std::vector<uint16_t>& indices);
    // Sets one pair (replacing what the index had).
    void set(uint16_t index, uint32_t id);

    size_t size() const { return idByIndex_.size(); }

private:
    std::map<uint16_t, uint32_t> idByIndex_;
    std::map<uint32_t, uint16_t> indexById_;
};

// The same map under the name the font readers and writers use.
using GlyphIdMap = GlyphIndexMap;

} // namespace otl
