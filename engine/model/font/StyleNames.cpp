#include "engine/model/font/StyleNames.h"

#include <cctype>
#include <cstdio>
#include <ostream>

#include "engine/curves/Transfer.h"
#include "engine/fontinfo/StyleVocabulary.h"
#include "engine/fontinfo/StyleWords.h"
#include "engine/formats/XmlEscape.h"
#include "engine/model/base/PlistWriter.h"

namespace sx {

void FontInfo::reset()
{
    for (std::string* name : {&tfn, &tsn, &sgn, &sln, &ffn, &psn, &msn, &mrn, &slope, &weight, &width, &other})
        name->clear();
    version = "Version 1.000";
    versionMajor = 1;
    versionMinor = 0;
    translated.clear();
    info.clear();
}

std::string FontInfo::versionText() const
{
    char text[40];
    std::snprintf(text, sizeof text, "Version %u.%03u", versionMajor, versionMinor);
    return text;
}

std::string FontInfo::stringValue(const std::string& key) const
{
    if (key.empty())
        return {};
    const auto it = info.find(key);
    return it == info.end() ? std::string() : it->second;
}

std::string FontInfo::stringValueOfKind(uint32_t nameId) const
{
    return stringValue(nameRecordKey(nameId));
}

void FontInfo::storeNameTableStrings()
{
    info["pref_subfamily"] = tsn;
    info["pref_family"] = tfn;
    info["compatible"] = mrn;
    info["family"] = sgn;
    info["subfamily"] = sln;
}

double FontInfo::setWidthFromText(const std::string& text, bool monospaced)
{
    width = "Normal";
    bool foundMonospaced = false;
    const int32_t widthClass = widthClassInText(text, foundMonospaced);
    if (widthClass > 0)
        width = widthClassName(static_cast<uint32_t>(widthClass), monospaced);
    return widthClass;
}

double FontInfo::setWeightFromText(const std::string& text)
{
    weight = "Regular";
    uint64_t length = 0;
    int32_t weightClass = 0;
    if (findWeightInStyleName(text, length, weightClass) < 0)
        return 0;
    weight = weightClassName(static_cast<uint32_t>(weightClass));
    return weightClass;
}

void FontInfo::setOtherFromText(const std::string& text)
{
    if (text.empty())
        return;
    const std::string rest = customStyleWords(text);
    other.clear();
    for (char c : rest)
        if (std::isalpha(static_cast<unsigned char>(c)))
            other += c;
}

void FontInfo::applyTransfer(Transfer& transfer) const
{
    // Kinds as the transfer protocol numbers the names.
    const std::pair<const std::string*, int> names[] = {
        {&tfn, 0}, {&tsn, 1}, {&sgn, 2}, {&sln, 3}, {&ffn, 4}, {&psn, 5}, {&msn, 7},
        {&mrn, 8}, {&weight, 10}, {&width, 9}, {&slope, 11}, {&other, 12},
    };
    for (const auto& [text, kind] : names)
        if (!text->empty())
            transfer.setName(kind, *text);
    for (const auto& [key, text] : info)
        transfer.setNameByKey(key, text);
    for (const auto& [key, text] : translated)
        transfer.setNameRecord(key.first, text, static_cast<int>(key.second));
}

std::ostream& FontInfo::writeXml(std::ostream& out) const
{
    const std::pair<const char*, const std::string*> attributes[] = {
        {"tfn", &tfn}, {"tsn", &tsn}, {"sgn", &sgn}, {"sln", &sln}, {"ffn", &ffn},
        {"psn", &psn}, {"msn", &msn}, {"mrn", &mrn}, {"slope", &slope},
        {"weight", &weight}, {"width", &width}, {"other", &other},
    };
    out << "<names";
    for (const auto& [name, text] : attributes)
        if (!text->empty())
            out << xml::writeAttribute(name, *text);
    out << ">\n";
    writePlistStrings("dict", out, info);
    out << "</names>\n";
    return out;
}

} // namespace sx
