#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>
#include <set>
#include <string>

#include "engine/opentype/BaseGlyphName.h"
#include "engine/opentype/Coverage.h"
#include "engine/opentype/FeaExportOptions.h"

namespace otl {

class NamedCoverages;

// One distinct glyph list that rules use, with how often, and the class name
// the feature-file writer gives it.
// Its members and keys are fixed once registered (the dictionary indexes
// them); the name is the writer's to set.
struct NamedCoverageRecord {
    NamedCoverageRecord(const GlyphIdList& glyphs, const NamedCoverages* owner);

    // True when (uses > min uses and size > min shared glyphs) or
    // (uses > 0 and size > min glyphs), with the owner's thresholds; false
    // without an owner.
    bool passesClassUseTest() const;
    // A name, an owner with write_classes on, and the class-use test.
    bool passesClassOutputTest() const;
    // Keep-order: the same members in order; otherwise compared as sets
    // (the other list sorted first).
    bool sameGlyphs(const GlyphIdList& other) const;

    GlyphIdList glyphs;  // in order when keepOrder, else ascending
    std::string name;
    uint8_t kind = 0;
    int32_t group = 0;
    bool keepOrder = true;
    uint32_t id;
    int32_t useCount = 1;
    const NamedCoverages* owner;
};

struct ClassNameRecord {
    ClassNameRecord();
    std::string name;
    uint32_t id;
};

// The glyph lists of one compiled layout that may become named classes, and
// the names of its mark classes. Ids of both kinds come from two
// process-wide counters (never reset), so an id never names two records.
class NamedCoverages {
public:
    NamedCoverages() = default;
    NamedCoverages(const NamedCoverages&) = delete;
    NamedCoverages& operator=(const NamedCoverages&) = delete;
    virtual ~NamedCoverages();

    // Options, copies of the records (same ids) and, from another object,
    // the class names.
    void assign(const NamedCoverages& other);
    void clearCoverages();

    // Counts one more use of the set's members (sorted first unless
    // keepOrder), making a record when none matches; the set's class id
    // becomes the record's id, which is returned.
    uint32_t registerCoverage(Coverage& set, bool keepOrder, uint8_t kind, int32_t group,
                              int32_t useCount);
    uint32_t registerCoverage(Coverage& set, bool keepOrder)
    {
        return registerCoverage(set, keepOrder, 0, 0, 1);
    }
    uint32_t registerCoverageGroup(Coverage& set, int32_t group, int32_t useCount)
    {
        return registerCoverage(set, false, 1, group, useCount);
    }

    // The first record of that kind and group with these members (a
    // keep-order request matches only keep-order records).
    NamedCoverageRecord* find(const GlyphIdList& glyphs, bool keepOrder, uint8_t kind,
                              int32_t group) const;
    NamedCoverageRecord* recordById(uint32_t id) const;

    // A new class name: prefix + the key glyph's name (+ "_" + number when
    // number > 0), made unique against used (which receives it). Returns
    // the new name's id.
    uint32_t makeClassName(const std::string& prefix, int number, const GlyphIdList& glyphs,
                           std::set<std::string>& used);
    // The name of the id, or an empty string.
    const std::string& className(uint32_t id) const;
    void usedClassNames(std::set<std::string>& out) const;
    void clearClassNames() { classNames_.clear(); }

    sxOpt_OTExportFeaFile options;
    const std::list<NamedCoverageRecord*>& records() const { return records_; }
    const std::list<ClassNameRecord>& classNames() const { return classNames_; }

private:
    // Records by (kind, group, members), in creation order, and by id: the
    // feature-file writer registers every glyph list of every rule, so
    // neither lookup may scan the whole list.
    using Key = std::tuple<uint8_t, int32_t, GlyphIdList>;
    void index(NamedCoverageRecord* record);

    std::list<NamedCoverageRecord*> records_;
    std::map<Key, std::vector<NamedCoverageRecord*>> byKey_;
    std::unordered_map<uint32_t, NamedCoverageRecord*> byId_;
    std::list<ClassNameRecord> classNames_;
};

} // namespace otl
