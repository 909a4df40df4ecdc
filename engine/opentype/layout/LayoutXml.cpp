#include "engine/opentype/layout/LayoutXml.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "engine/formats/XmlEscape.h"
#include "engine/opentype/ClassDefinitionTable.h"
#include "engine/opentype/DeviceTable.h"
#include "engine/opentype/GPosValue.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LookupSubtable.h"
#include "engine/opentype/Stream.h"

namespace otl::layout_xml {

namespace {

void line(std::ostream& out, int indent, const std::string& text)
{
    out << std::string(size_t(indent), ' ') << text << '\n';
}

const std::string& nameOf(uint32_t id) { return GlyphNameTable::nameOf(id); }

// Signed deltas of a DeltaFormat 1, 2 or 3 table, highest bits first.
std::string deltaValues(ot::Stream& in, uint16_t start, uint16_t end, uint16_t format)
{
    const int bits = 1 << format;  // 2, 4 or 8
    const int perWord = 16 / bits;
    std::string out = "[";
    uint16_t word = 0;
    for (int i = 0; i <= end - start; ++i) {
        if (i % perWord == 0)
            word = in.readUInt16();
        const int shift = 16 - bits * (i % perWord + 1);
        int v = (word >> shift) & ((1 << bits) - 1);
        if (v >= 1 << (bits - 1))
            v -= 1 << bits;
        out += (i ? ", " : "") + std::to_string(v);
    }
    return out + "]";
}

} // namespace

std::string attribute(const char* name, const std::string& value) { return xml::writeAttribute(name, value); }

std::string attribute(const char* name, int64_t value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

std::string indexAttribute(int index) { return index == kNoIndex ? std::string() : attribute("index", index); }

void open(std::ostream& out, int indent, const std::string& name, const std::string& attributes)
{
    line(out, indent, "<" + name + attributes + ">");
}

void close(std::ostream& out, int indent, const std::string& name) { line(out, indent, "</" + name + ">"); }

void leaf(std::ostream& out, int indent, const std::string& name, const std::string& attributes)
{
    line(out, indent, "<" + name + attributes + "/>");
}

void valueLeaf(std::ostream& out, int indent, const std::string& name, int64_t value, int index)
{
    leaf(out, indent, name, indexAttribute(index) + attribute("value", value));
}

void valueLeaf(std::ostream& out, int indent, const std::string& name, const std::string& value, int index)
{
    leaf(out, indent, name, indexAttribute(index) + attribute("value", value));
}

void comment(std::ostream& out, int indent, const std::string& name, int64_t value)
{
    line(out, indent, "<!-- " + name + "=" + std::to_string(value) + " -->");
}

void coverage(std::ostream& out, int indent, const std::string& name, const GlyphIdList& glyphs, int index)
{
    open(out, indent, name, indexAttribute(index) + attribute("Format", 1));
    for (uint32_t id : glyphs)
        valueLeaf(out, indent + 2, "Glyph", nameOf(id));
    close(out, indent, name);
}

void classDefinition(std::ostream& out, int indent, const std::string& name, const ClassDefinitionTable& table)
{
    open(out, indent, name, attribute("Format", 2));
    GlyphIdList glyphs;
    std::vector<uint16_t> classes;
    table.toLists(glyphs, classes);
    auto cls = classes.begin();
    for (uint32_t id : glyphs)
        leaf(out, indent + 2, "ClassDef", attribute("glyph", nameOf(id)) + attribute("class", *cls++));
    close(out, indent, name);
}

void device(std::ostream& out, int indent, const std::string& name, const DeviceTable& table)
{
    std::stringstream bytes;
    ot::Stream stream(&bytes, &bytes);
    table.write(stream);
    stream.seekInput(0);
    const uint16_t start = stream.readUInt16();
    const uint16_t end = stream.readUInt16();
    const uint16_t format = stream.readUInt16();
    open(out, indent, name);
    valueLeaf(out, indent + 2, "StartSize", start);
    valueLeaf(out, indent + 2, "EndSize", end);
    valueLeaf(out, indent + 2, "DeltaFormat", format);
    // The variation-index form has no deltas to list.
    if (format >= 1 && format <= 3 && start <= end)
        valueLeaf(out, indent + 2, "DeltaValue", deltaValues(stream, start, end, format));
    close(out, indent, name);
}

void valueRecord(std::ostream& out, int indent, const std::string& name, uint16_t format, const GPosValue& value,
                 int index)
{
    std::string attributes = indexAttribute(index);
    const char* fields[] = {"XPlacement", "YPlacement", "XAdvance", "YAdvance"};
    const int16_t numbers[] = {value.xPlacement, value.yPlacement, value.xAdvance, value.yAdvance};
    for (int i = 0; i < 4; ++i)
        if (format & (1 << i))
            attributes += attribute(fields[i], numbers[i]);
    const char* devices[] = {"XPlaDevice", "YPlaDevice", "XAdvDevice", "YAdvDevice"};
    bool any = false;
    for (int i = 0; i < 4; ++i)
        any = any || ((format & (0x10 << i)) && value.device(i));
    if (!any) {
        leaf(out, indent, name, attributes);
        return;
    }
    open(out, indent, name, attributes);
    for (int i = 0; i < 4; ++i)
        if ((format & (0x10 << i)) && value.device(i))
            device(out, indent + 2, devices[i], *value.device(i));
    close(out, indent, name);
}

void anchor(std::ostream& out, int indent, const std::string& name, const AnchorTable* a, int index)
{
    if (!a) {
        leaf(out, indent, name, indexAttribute(index) + attribute("empty", 1));
        return;
    }
    const int format = a->contourPoint != -1 ? 2 : (a->xDevice || a->yDevice) ? 3 : 1;
    open(out, indent, name, indexAttribute(index) + attribute("Format", format));
    valueLeaf(out, indent + 2, "XCoordinate", a->x);
    valueLeaf(out, indent + 2, "YCoordinate", a->y);
    if (format == 2)
        valueLeaf(out, indent + 2, "AnchorPoint", a->contourPoint);
    if (format == 3) {
        if (a->xDevice)
            device(out, indent + 2, "XDeviceTable", *a->xDevice);
        if (a->yDevice)
            device(out, indent + 2, "YDeviceTable", *a->yDevice);
    }
    close(out, indent, name);
}

std::string fileFormOf(const LookupSubtable& subtable, const ot_bin_layout::WriterContext& context,
                       const GlyphIndexMap& map, uint16_t format)
{
    std::stringstream bytes;
    ot::Stream stream(nullptr, &bytes);
    subtable.write(stream, context, map, format);
    return bytes.str();
}

LookupSubtable* readBack(const LookupSubtable& subtable, const std::string& bytes, const GlyphIndexMap& map)
{
    std::unique_ptr<LookupSubtable> copy(createSubtable(subtable.table, subtable.type, subtable.holder));
    if (!copy)
        return nullptr;
    std::istringstream in(bytes);
    ot::Stream stream(&in, nullptr);
    ot_bin_layout::ReaderContext context;
    copy->read(stream, 0, context, map);
    return copy.release();
}

uint16_t wordAt(const std::string& bytes, size_t position)
{
    if (position + 1 >= bytes.size())
        return 0;
    return uint16_t((uint8_t(bytes[position]) << 8) | uint8_t(bytes[position + 1]));
}

} // namespace otl::layout_xml
