#pragma once
// The element forms of the layout XML dump: one element or comment per
// line, indented with blanks; attribute values escaped; glyphs by name.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/opentype/Coverage.h"

namespace ot {
class Stream;
}

namespace otl {

class AnchorTable;
class ClassDefinitionTable;
class DeviceTable;
class GlyphIndexMap;
class GPosValue;
class LookupSubtable;

namespace ot_bin_layout {
struct ReaderContext;
struct WriterContext;
}

namespace layout_xml {

constexpr int kNoIndex = -1;

// Attribute text: " name=\"value\"".
std::string attribute(const char* name, const std::string& value);
std::string attribute(const char* name, int64_t value);
// " index=\"i\"" (nothing for kNoIndex).
std::string indexAttribute(int index);

void open(std::ostream& out, int indent, const std::string& name, const std::string& attributes = "");
void close(std::ostream& out, int indent, const std::string& name);
void leaf(std::ostream& out, int indent, const std::string& name, const std::string& attributes = "");
// "<name value=\"v\"/>", with an index first when given.
void valueLeaf(std::ostream& out, int indent, const std::string& name, int64_t value, int index = kNoIndex);
void valueLeaf(std::ostream& out, int indent, const std::string& name, const std::string& value,
               int index = kNoIndex);
// "<!-- name=value -->".
void comment(std::ostream& out, int indent, const std::string& name, int64_t value);

// The shared forms.
void coverage(std::ostream& out, int indent, const std::string& name, const GlyphIdList& glyphs,
              int index = kNoIndex);
void classDefinition(std::ostream& out, int indent, const std::string& name, const ClassDefinitionTable& table);
void device(std::ostream& out, int indent, const std::string& name, const DeviceTable& table);
void valueRecord(std::ostream& out, int indent, const std::string& name, uint16_t format,
                 const GPosValue& value, int index = kNoIndex);
// An absent anchor is an empty element marked empty="1", so a reader can
// tell it from an anchor at (0, 0).
void anchor(std::ostream& out, int indent, const std::string& name, const AnchorTable* anchor,
            int index = kNoIndex);

// The subtable's file form, and a new subtable of its kind read back from
// it (the dump shows what the file holds).
std::string fileFormOf(const LookupSubtable& subtable, const ot_bin_layout::WriterContext& context,
                       const GlyphIndexMap& map, uint16_t format);
LookupSubtable* readBack(const LookupSubtable& subtable, const std::string& bytes, const GlyphIndexMap& map);
// A big-endian word of the bytes (0 past the end).
uint16_t wordAt(const std::string& bytes, size_t position);

} // namespace layout_xml
} // namespace otl
