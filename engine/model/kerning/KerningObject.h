#pragma once
// Pair keys of kerning: one side is a glyph or a kerning group, named by a
// glyph-name id. Keys order all glyph-glyph pairs first, then glyph-group,
// group-glyph and group-group, each block by left id and then right id.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/opentype/GlyphIDsSet.h"

namespace sx {

class KerningGroups;

struct KerningObject {
    enum Mode : int32_t { glyphMode = 0, groupMode = 1 };

    int32_t mode = glyphMode;
    uint32_t id = 0;  // 0 means no name

    KerningObject() = default;
    KerningObject(int32_t mode_, uint32_t id_) : mode(mode_), id(id_) {}
    // The name gets its id (a new name is entered in the name table).
    KerningObject(int32_t mode, const std::string& name);

    static KerningObject glyph(uint32_t id) { return KerningObject(glyphMode, id); }
    static KerningObject group(uint32_t id) { return KerningObject(groupMode, id); }

    bool isGroup() const { return mode == groupMode; }
    const std::string& name() const;
    void setName(const std::string& name);
    void setId(uint32_t value) { id = value; }
    void setMode(int32_t value) { mode = value; }

    // Empties out; a glyph puts its id in, a group (when groups are given and
    // it exists) copies its members.
    void glyphs(const KerningGroups* groups, otl::GlyphIDsSet& out) const;
    // A glyph covers its own id; a group covers its members (nothing
    // without groups or when the group does not exist).
    bool covers(uint32_t glyphId, const KerningGroups* groups) const;
    uint32_t glyphCount(const KerningGroups* groups) const;

    bool operator==(const KerningObject& o) const { return mode == o.mode && id == o.id; }
    bool operator!=(const KerningObject& o) const { return !(*this == o); }
    bool operator<(const KerningObject& o) const { return std::tie(mode, id) < std::tie(o.mode, o.id); }
};

struct KerningObjectPair {
    KerningObject left;
    KerningObject right;

    KerningObjectPair() = default;
    KerningObjectPair(const KerningObject& l, const KerningObject& r) : left(l), right(r) {}

    bool hasGroupSide() const { return left.isGroup() || right.isGroup(); }
    bool operator==(const KerningObjectPair& o) const { return left == o.left && right == o.right; }
    bool operator!=(const KerningObjectPair& o) const { return !(*this == o); }
    // (left mode, right mode, left id, right id).
    bool operator<(const KerningObjectPair& o) const
    {
        return std::tie(left.mode, right.mode, left.id, right.id) <
               std::tie(o.left.mode, o.right.mode, o.left.id, o.right.id);
    }
};

// A stored pair that overrides a pair with a group side.
struct KerningPairValue {
    double value = 0.0;
    // 1 a left group replaced by a member, 2 a right group, 3 both groups.
    int32_t kind = 0;
};

// One glyph pair of the expanded kerning.
struct PlainPair {
    uint32_t left = 0;
    uint32_t right = 0;
    double value = 0.0;
};

// One glyph pair by names.
struct NamedPair {
    std::string left;
    std::string right;
    double value = 0.0;
    std::vector<double> extra;  // further values; the kerning record leaves it empty
};

} // namespace sx
