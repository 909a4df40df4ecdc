#include "engine/model/font/Style.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/curves/Transfer.h"
#include "engine/fontinfo/FontNames.h"
#include "engine/fontinfo/StyleVocabulary.h"
#include "engine/formats/XmlEscape.h"
#include "engine/model/base/PlistWriter.h"

namespace sx {
namespace {

// A class number for the word tables; out-of-range and NaN values clamp.
uint32_t classNumber(double value)
{
    if (!(value > 0))
        return 0;
    return static_cast<uint32_t>(std::min(value, 100000.0));
}

} // namespace

void Style::OpenTypeFlags::reset()
{
    bold = false;
    italic = false;
    monospaced = false;
    embedding = 2;
    noSubsetting = false;
    bitmapOnly = false;
    values.clear();
}

uint16_t Style::OpenTypeFlags::fsType() const
{
    uint16_t bits = 0;
    switch (embedding) {
    case 1: bits = 2; break;
    case 2: bits = 4; break;
    case 3: bits = 8; break;
    default: break;
    }
    if (noSubsetting)
        bits |= 0x100;
    if (bitmapOnly)
        bits |= 0x200;
    return bits;
}

void Style::Coding::reset()
{
    encodingKind = 0;
    unicodeRange.resize(128, false);
    codepageRange.resize(64, false);
}

Style::~Style() = default;

bool Style::hasNameRecord(const ot::NameRecord& r) const
{
    for (const auto& entry : nameRecords) {
        const ot::NameRecord& o = entry.second;
        if (o.platformId == r.platformId && o.encodingId == r.encodingId
            && o.languageId == r.languageId && o.nameId == r.nameId && o.text == r.text)
            return true;
    }
    return false;
}

void Style::addNameRecord(const ot::NameRecord& record)
{
    if (!hasNameRecord(record))
        nameRecords.emplace(record.nameId, record);
}

std::string Style::fullName() const
{
    if (!names.ffn.empty())
        return names.ffn;
    if (names.tfn.empty())
        return {};
    std::string full = names.tfn;
    if (!names.tsn.empty() && names.tsn != "Regular")
        full += ' ' + names.tsn;
    return full;
}

bool Style::intValueOf(const std::string& key, int32_t& out) const
{
    const auto it = values.find(key);
    if (it == values.end())
        return false;
    out = it->second;
    return true;
}

void Style::fillStyleNames()
{
    // Each step builds its naming record afresh so that it sees the names
    // the earlier steps filled.
    if (names.sgn.empty())
        names.sgn = FontNames(this).linkedFamilyName(31, false);
    if (names.slope.empty())
        names.slope = metrics.italicAngle != 0 ? "Italic" : "Plain";
    if (names.weight.empty())
        names.weight = weightClassName(classNumber(metrics.weight));
    if (names.width.empty())
        names.width = widthClassName(classNumber(metrics.width), false);
    if (names.tsn.empty())
        names.tsn = FontNames(this).styleName(31);
    if (names.ffn.empty())
        names.ffn = FontNames(this).fullName(31);
    if (names.psn.empty())
        names.psn = FontNames(this).postScriptName(29);
    if (names.version.empty())
        names.version = "1.0";
}

void Style::clearMasters()
{
    axes = Axes();
    masterNames.clear();
    masterFlags.clear();
    masterMetrics.clear();
}

bool Style::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginStyle(name))
        return false;
    if (!transfer.copyStyle(*this)) {
        names.applyTransfer(transfer);
        metrics.applyTransfer(transfer);
        transfer.setFlag(0, flags.bold);
        transfer.setFlag(1, flags.italic);
        transfer.setFlag(2, flags.monospaced);
        transfer.setSelectionBits(flags.fsType(), flags.noSubsetting, flags.bitmapOnly);
        for (const auto& [key, value] : flags.values)
            transfer.setFlagByKey(std::to_string(key), value);
        for (const auto& [code, glyphName] : coding.encoding)
            transfer.styleEntry(static_cast<int>(code), glyphName);
        if (!auxiliary.empty())
            transfer.styleList(auxiliary);
    }
    transfer.endStyle();
    return true;
}

std::ostream& Style::writeXml(std::ostream& out) const
{
    out << "<style";
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    out << ">\n";
    names.writeXml(out);
    metrics.writeXml(out);
    writePlistIntegers("values", out, values);
    out << "</style>\n";
    return out;
}

} // namespace sx
