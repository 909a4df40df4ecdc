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
constexpr int kCancelled = 28;       // the progress callback asked to stop

}  // namespace ot::error

// Codes of the CFF coders: the INDEX structure, the DICT and charstring
// tokens and the Type 2 interpreter. The number 25 has two meanings: the
// table readers above raise it for a read past the end of a table, while
// CffIndex::read raises it only for an offSize byte outside 1..4; that
// reader reports its own truncation as ot::Exception::kInput (2), so inside
// the CFF coders 25 always means the offset size.
namespace ot::error {

constexpr int kCffOffSize = 25;          // INDEX offSize byte not 1..4
constexpr int kCffNoNames = 35;          // empty Name INDEX
constexpr int kCffNoTopDict = 36;        // empty Top DICT INDEX or first Top DICT
constexpr int kCffProgramEnd = 37;       // program data ends inside an operand or escape
constexpr int kCffStackOverflow = 39;    // 49th operand, or an operand beyond the count
constexpr int kCffStackUnderflow = 40;   // popping, peeking or dropping beyond the count
constexpr int kCffRealTooLong = 41;      // DICT real beyond 64 nibbles or 128 characters
constexpr int kCffBlend = 42;            // the blend operator of multiple master fonts
constexpr int kCffMalformedDict = 43;    // a Top, Font or Private DICT that does not parse
constexpr int kCffNoCharStrings = 44;    // a font without a CharStrings offset
constexpr int kCffGlyphFailed = 45;      // a charstring run was abandoned
constexpr int kCffMissingSubr = 46;      // subroutine missing or out of range
constexpr int kCffDivideByZero = 47;
constexpr int kCffNegativeSqrt = 48;
constexpr int kCffNegativeRoll = 49;
constexpr int kCffTransientIndex = 50;   // put/get index outside 0..47
constexpr int kCffNoLayer = 51;          // drawing without a glyph or a layer
constexpr int kCffNoReader = 52;         // running without a program
constexpr int kCffTooDeep = 54;          // subroutines nested beyond 10 levels
constexpr int kCffNumberRange = 55;      // a number its encoding cannot hold
constexpr int kCffIndexTooLarge = 56;    // an INDEX beyond 65535 elements

}  // namespace ot::error
