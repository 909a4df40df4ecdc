#pragma once
// Glyph and class names in feature-file text: the keyword set against which
// glyph names are escaped, the escaped form of a name, glyph lists, and the
// two syntax tests of names.

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

namespace otl {

// Whether the text is one of the feature-file keywords (exact comparison;
// the set is lower case except "useExtension").
bool isFeaKeyword(const std::string& text);

// The name as feature-file text: "\" in front when the name, with its ASCII
// letters lower-cased, is a keyword; otherwise the name unchanged. The id
// forms take the name from the glyph-name table (an unnamed id gives "").
std::string feaGlyphName(const std::string& name);
std::string feaGlyphName(uint32_t id);
void writeFeaGlyphName(std::ostream& out, const std::string& name);
void writeFeaGlyphName(std::ostream& out, uint32_t id);

// Writes the list entries from first on (count -1 or past the end: to the
// end), separated by " ". Mode 0 brackets them with "[" "]" unless the end
// position is 1, mode 2 never, mode 1 and every other mode always.
void writeGlyphList(const std::list<uint32_t>& ids, std::ostream& out, int mode, int first = 0,
                    int count = -1);

// `count` glyphs from `from` on, separated by " ", in "[" "]" when asked.
// Callers walking a long list run by run keep their iterator, so the walk
// stays linear.
void writeGlyphRun(std::ostream& out, std::list<uint32_t>::const_iterator from, size_t count,
                   bool brackets);

// "[", the glyphs separated by " " with a line break and four blanks
// before every `perLine`-th glyph (the blank stands before the break), "]".
void writeWrappedGlyphList(const std::list<uint32_t>& ids, std::ostream& out, int perLine);

// 1 to 31 characters of a-z, A-Z, 0-9, "." and "_"; not beginning with a
// digit; beginning with "." only as ".notdef".
bool isValidFeaGlyphName(const std::string& name);
// 2 to 31 characters: "@" followed by a valid glyph name.
bool isValidFeaClassName(const std::string& name);

} // namespace otl
