#pragma once

#include "engine/opentype/Table.h"

#include <map>
#include <string>
#include <vector>

namespace ot {

// One 'name' record; the text is held as UTF-8 whatever its encoding in
// the file (UTF-16BE for the Unicode and Windows platforms, Mac Roman for
// Mac Roman, the bytes as they stand for anything else).
struct NameRecord {
    uint16_t nameId = 0;
    int32_t platformId = 3;
    uint16_t encodingId = 1;
    uint16_t languageId = 0x409;
    std::string text;
};

// 'name': naming table, formats 0 and 1. Records keep their table order in
// `records`; `byNameId` views the same records keyed by name ID (equal IDs
// in insertion order).
class tName : public Table {
public:
    explicit tName(FontFile* file = nullptr);

    const std::vector<NameRecord>& records() const { return records_; }
    // Record indexes by name ID, in insertion order within one ID.
    const std::multimap<uint16_t, size_t>& byNameId() const { return byNameId_; }
    void addRecord(NameRecord record);
    void clearRecords();

    // The text of the first record with that name ID on the Windows Unicode
    // platform, else on any Unicode platform, else on Mac Roman, English
    // records first within a platform; empty when there is none.
    std::string find(uint16_t nameId) const;

    // Language-tag strings of format 1 (written back as format 1).
    std::vector<std::string> languageTags;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;

private:
    std::vector<NameRecord> records_;
    std::multimap<uint16_t, size_t> byNameId_;
};

}  // namespace ot
