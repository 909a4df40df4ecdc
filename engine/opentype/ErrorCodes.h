#pragma once

// Codes carried by ot::Exception when a font file is malformed. The stream
// itself uses 2 (input missing or failed) and 6 (output missing or failed);
// the container and table readers add these, one per kind of damage, so a
// test or a log line can tell what was wrong without parsing a message.
namespace ot::error {

constexpr int kBadMagic = 20;        // not an sfnt, a collection or a 'head' table
constexpr int kBadTableCount = 21;   // table or face count outside 1..256 or past the file
constexpr int kBadTableRecord = 22;  // a table or face lies outside the file
constexpr int kDuplicateTable = 23;  // two directory records with one tag
constexpr int kMissingTable = 24;    // a required table is absent
constexpr int kTruncated = 25;       // a read would pass the end of its table
constexpr int kMalformed = 26;       // counts or offsets inside a table disagree
constexpr int kUnsupported = 27;     // a version this reader does not know

}  // namespace ot::error
