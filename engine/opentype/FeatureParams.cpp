#include "engine/opentype/FeatureParams.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/opentype/Stream.h"

namespace otl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void writeXmlValue(std::ostream& out, int32_t indent, const char* element, uint32_t value)
{
    out << std::string(static_cast<size_t>(indent), ' ') << '<' << element << " value=\""
        << value << "\"/>\n";
}

std::string blanks(int32_t n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '); }

} // namespace

FeatureParams* FeatureParams::create(int32_t kind)
{
    switch (kind) {
    case fpSize:
        return new FeatureParams_size;
    case fpCharacterVariants:
        return new FeatureParams_cv01_cv99;
    case fpStylisticSet:
        return new FeatureParams_ss01_ss20;
    default:
        return nullptr;
    }
}

int32_t FeatureParams::kindForTag(uint32_t tag)
{
    const char* c = reinterpret_cast<const char*>(&tag);
    const std::string text(c, 4);
    if (text == "size")
        return fpSize;
    if (isDigit(text[2]) && isDigit(text[3])) {
        if (text.compare(0, 2, "ss") == 0)
            return fpStylisticSet;
        if (text.compare(0, 2, "cv") == 0)
            return fpCharacterVariants;
    }
    return 0;
}

FeatureParams* FeatureParams::clone() const
{
    switch (kind) {
    case fpSize:
        return new FeatureParams_size(static_cast<const FeatureParams_size&>(*this));
    case fpCharacterVariants:
        return new FeatureParams_cv01_cv99(static_cast<const FeatureParams_cv01_cv99&>(*this));
    case fpStylisticSet:
        return new FeatureParams_ss01_ss20(static_cast<const FeatureParams_ss01_ss20&>(*this));
    default:
        return nullptr;
    }
}

// ---- size ----

void FeatureParams_size::read(ot::Stream& stream, uint32_t position)
{
    stream.seekInput(position);
    designSize = stream.readUInt16();
    subfamilyId = stream.readUInt16();
    subfamilyNameId = stream.readUInt16();
    rangeStart = stream.readUInt16();
    rangeEnd = stream.readUInt16();
}

void FeatureParams_size::write(ot::Stream& stream) const
{
    for (uint16_t v : {designSize, subfamilyId, subfamilyNameId, rangeStart, rangeEnd})
        stream.writeUInt16(v);
}

void FeatureParams_size::writeXml(std::ostream& out, int32_t indent) const
{
    out << blanks(indent) << "<FeatureParamsSize>\n";
    writeXmlValue(out, indent + 2, "DesignSize", designSize);
    writeXmlValue(out, indent + 2, "SubfamilyID", subfamilyId);
    writeXmlValue(out, indent + 2, "SubfamilyNameID", subfamilyNameId);
    writeXmlValue(out, indent + 2, "RangeStart", rangeStart);
    writeXmlValue(out, indent + 2, "RangeEnd", rangeEnd);
    out << blanks(indent) << "</FeatureParamsSize>\n";
}

void FeatureParams_size::collectNameIds(std::set<uint16_t>& out) const
{
    if (subfamilyNameId)
        out.insert(subfamilyNameId);
}

// ---- character variants ----

void FeatureParams_cv01_cv99::read(ot::Stream& stream, uint32_t position)
{
    stream.seekInput(position);
    format = stream.readUInt16();
    featUILabelNameId = stream.readUInt16();
    featUITooltipTextNameId = stream.readUInt16();
    sampleTextNameId = stream.readUInt16();
    numNamedParameters = stream.readUInt16();
    firstParamUILabelNameId = stream.readUInt16();
    const uint16_t count = stream.readUInt16();
    characters.clear();
    for (uint16_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> b = stream.readBytes(3);
        characters.push_back((uint32_t(b[0]) << 16) | (uint32_t(b[1]) << 8) | b[2]);
    }
}

void FeatureParams_cv01_cv99::write(ot::Stream& stream) const
{
    const size_t count = std::min<size_t>(characters.size(), 0xFFFF);
    for (uint16_t v : {uint16_t(0), featUILabelNameId, featUITooltipTextNameId, sampleTextNameId,
                       numNamedParameters, firstParamUILabelNameId, uint16_t(count)})
        stream.writeUInt16(v);
    for (size_t i = 0; i < count; ++i) {
        stream.writeUInt16(static_cast<uint16_t>(characters[i] >> 8));
        stream.writeByte(static_cast<uint8_t>(characters[i]));
    }
}

void FeatureParams_cv01_cv99::writeXml(std::ostream& out, int32_t indent) const
{
    out << blanks(indent) << "<FeatureParamsCharacterVariants Format=\"0\">\n";
    writeXmlValue(out, indent + 2, "Format", 0);
    writeXmlValue(out, indent + 2, "FeatUILabelNameID", featUILabelNameId);
    writeXmlValue(out, indent + 2, "FeatUITooltipTextNameID", featUITooltipTextNameId);
    writeXmlValue(out, indent + 2, "SampleTextNameID", sampleTextNameId);
    writeXmlValue(out, indent + 2, "NumNamedParameters", numNamedParameters);
    writeXmlValue(out, indent + 2, "FirstParamUILabelNameID", firstParamUILabelNameId);
    // The characters in the form of the TTX dump, so that they survive a
    // round trip through layout XML.
    for (size_t i = 0; i < characters.size() && i < 0xFFFF; ++i)
        out << blanks(indent + 2) << "<Character index=\"" << i << "\" value=\"" << characters[i]
            << "\"/>\n";
    out << blanks(indent) << "</FeatureParamsCharacterVariants>\n";
}

void FeatureParams_cv01_cv99::collectNameIds(std::set<uint16_t>& out) const
{
    for (uint16_t id : {featUILabelNameId, featUITooltipTextNameId, sampleTextNameId})
        if (id)
            out.insert(id);
    // Every named parameter's label: the font writer copies these records
    // into the 'name' table, and a label left behind would be lost.
    for (uint32_t i = 0; firstParamUILabelNameId && i < std::max<uint32_t>(numNamedParameters, 1)
                         && firstParamUILabelNameId + i <= 0xFFFF;
         ++i)
        out.insert(static_cast<uint16_t>(firstParamUILabelNameId + i));
}

// ---- stylistic sets ----

void FeatureParams_ss01_ss20::read(ot::Stream& stream, uint32_t position)
{
    stream.seekInput(position);
    version = stream.readUInt16();
    uiNameId = stream.readUInt16();
}

void FeatureParams_ss01_ss20::write(ot::Stream& stream) const
{
    stream.writeUInt16(0);
    stream.writeUInt16(uiNameId);
}

void FeatureParams_ss01_ss20::writeXml(std::ostream& out, int32_t indent) const
{
    out << blanks(indent) << "<FeatureParamsStylisticSet>\n";
    writeXmlValue(out, indent + 2, "Version", 0);
    writeXmlValue(out, indent + 2, "UINameID", uiNameId);
    out << blanks(indent) << "</FeatureParamsStylisticSet>\n";
}

void FeatureParams_ss01_ss20::collectNameIds(std::set<uint16_t>& out) const
{
    if (uiNameId)
        out.insert(uiNameId);
}

} // namespace otl
