#pragma once
// The glyph-name ids of a list of engine glyphs, for asking whether a name
// belongs to one of them (pair filtering by the glyphs of a font).

#include <cstdint>
#include <set>
#include <vector>

namespace sx {

class Glyph;

class GlyphIndex {
public:
    // Null entries and unnamed glyphs are skipped.
    explicit GlyphIndex(const std::vector<Glyph*>& glyphs);

    // Whether a listed glyph has the glyph-name id.
    bool hasName(uint32_t nameId) const { return ids_.count(nameId) != 0; }
    std::size_t size() const { return ids_.size(); }

private:
    std::set<uint32_t> ids_;
};

} // namespace sx
