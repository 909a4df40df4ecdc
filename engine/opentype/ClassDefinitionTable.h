#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/opentype/Coverage.h"

namespace ot {
class Stream;
}

namespace otl {

class GlyphIndexMap;

// An OpenType glyph class definition: glyphs assigned to numbered classes.
// Class 0 holds only glyphs given to it explicitly (it is never read or
// written); classes 1 and up are glyph sets bound to the holder.
class ClassDefinitionTable {
public:
    explicit ClassDefinitionTable(CoverageHolder holder = nullptr) : holder_(holder) {}
    ClassDefinitionTable(const ClassDefinitionTable& other);
    ClassDefinitionTable& operator=(const ClassDefinitionTable& other);
    virtual ~ClassDefinitionTable() = default;

    virtual void removeGlyphs(const GlyphIdSet& glyphs);
    virtual bool remapGlyphs(const GlyphIdRemap& map);
    virtual bool replaceGlyph(uint32_t from, uint32_t to);
    virtual void collectGlyphs(GlyphIdSet& out) const;
    // No class above 0.
    virtual bool isEmpty() const { return classes_.empty(); }

    uint16_t maxClass() const { return classes_.empty() ? 0 : classes_.rbegin()->first; }
    uint32_t classCount() const { return uint32_t(maxClass()) + 1; }
    // Class 0 always; another class when it exists and is not empty.
    bool hasClass(uint16_t cls) const;
    // The members (class 0's explicit list; an empty list for a missing class).
    const GlyphIdList& glyphsOf(uint16_t cls) const;
    void addGlyph(uint32_t id, uint16_t cls);
    // Parallel lists of every (glyph, class) of classes 1 and up, by class.
    void toLists(GlyphIdList& glyphs, std::vector<uint16_t>& classes) const;
    // The class sets of classes 1 and up (the table keeps them).
    void collectClassSets(std::list<Coverage*>& out) const;
    // Replaces classes 1 and up: class k gets the glyphs paired with k in
    // list order; every class from 1 to the highest exists afterwards.
    void rebuild(const GlyphIdList& glyphs, const std::vector<uint16_t>& classes);

    // Reads a ClassDef table at the absolute offset; a format 2 range that
    // ends before it starts leaves the table as it was.
    void read(ot::Stream& stream, uint32_t offset, const GlyphIndexMap& map);
    // Writes a ClassDef table (the narrower of formats 1 and 2). Glyphs the
    // map does not know are left out; a glyph in several classes is written
    // once, in its first (lowest) class, and reported.
    void write(ot::Stream& stream, const GlyphIndexMap& map) const;
    // The class as feature-file text, bracketed also when it has one glyph
    // (a bare glyph would turn a class rule into a glyph rule); nothing for
    // a missing class.
    void writeClassFea(std::ostream& out, uint16_t cls) const;

    CoverageHolder holder() const { return holder_; }

private:
    CoverageHolder holder_;
    GlyphIdList class0_;
    std::map<uint16_t, std::unique_ptr<Coverage>> classes_;
};

} // namespace otl
