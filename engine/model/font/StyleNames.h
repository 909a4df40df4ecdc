#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <tuple>

namespace sx {

class Transfer;

// The names record of a style (and of each master): the twelve name strings,
// the version, the free-form font-information strings keyed by name (the
// name table entries among them) and the translated names. The style calls
// it Style::Names.
class FontInfo {
public:
    // Translated names: (name key, language id) -> text.
    using TranslatedNames = std::map<std::pair<std::string, uint32_t>, std::string>;

    std::string tfn;    // typographic family (name ID 16)
    std::string tsn;    // typographic subfamily (name ID 17)
    std::string sgn;    // style-linking family (name ID 1)
    std::string sln;    // style-linking style (name ID 2)
    std::string ffn;    // full name
    std::string psn;    // PostScript name
    std::string msn;    // a further style name, kept and written with the others
    std::string mrn;    // compatible full name (name ID 18)
    std::string slope;  // slope word
    std::string weight; // weight word
    std::string width;  // width word
    std::string other;  // remaining style words, letters only
    std::string version;
    uint32_t versionMajor = 1;
    uint32_t versionMinor = 0;
    std::map<std::string, std::string> info;
    TranslatedNames translated;
    // Further entries: copied with the record, never reset, walked or written.
    std::map<std::string, std::string> extra;

    FontInfo() { reset(); }

    // Empties the twelve names, info and translated; version "Version 1.000",
    // 1.0. extra is kept.
    void reset();

    // "Version %d.%03d" of the version numbers.
    std::string versionText() const;

    // The info entry of key; empty for an empty or absent key.
    std::string stringValue(const std::string& key) const;
    // stringValue of the name table key of nameId (empty above 22).
    std::string stringValueOfKind(uint32_t nameId) const;

    // Copies tsn, tfn, mrn, sgn and sln into info under "pref_subfamily",
    // "pref_family", "compatible", "family" and "subfamily" (empty ones too),
    // so that the name table writer finds them.
    void storeNameTableStrings();

    // width becomes the name of the width class found in text ("Normal" when
    // none); returns the class, 0 when none.
    double setWidthFromText(const std::string& text, bool monospaced);
    // weight becomes the name of the weight class found in text ("Regular"
    // when none); returns the class, 0 when none.
    double setWeightFromText(const std::string& text);
    // other becomes the letters of text left after removing the weight,
    // width and slope words; an empty text changes nothing.
    void setOtherFromText(const std::string& text);

    // Names (non-empty, with their kinds), info entries and translated names.
    void applyTransfer(Transfer& transfer) const;

    // "<names" with the non-empty names as attributes, the info dictionary,
    // "</names>".
    std::ostream& writeXml(std::ostream& out) const;
};

} // namespace sx
