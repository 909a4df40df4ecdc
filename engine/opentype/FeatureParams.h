#pragma once
// FeatureParams tables of the 'size', 'cvXX' and 'ssXX' features: their
// table form, feature-file statements and layout XML, and the 'name' IDs
// they refer to.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/opentype/tName.h"

namespace ot {
class Stream;
}

namespace otl {

// A font's name records by name ID (the text writers' input; the type of
// sx::Style::nameRecords).
using NameRecordMap = std::multimap<uint16_t, ot::NameRecord>;

class FeatureParams {
public:
    enum Kind : int32_t { fpSize = 1, fpCharacterVariants = 2, fpStylisticSet = 3 };

    explicit FeatureParams(int32_t kind_) : kind(kind_) {}
    virtual ~FeatureParams() = default;

    // A new object of the kind (every field 0), null for another kind.
    static FeatureParams* create(int32_t kind);
    // The kind that a feature tag's parameters have ("size", "ss" or "cv"
    // and two decimal digits), 0 for any other tag.
    static int32_t kindForTag(uint32_t tag);
    // A copy of the same class, null for another kind.
    FeatureParams* clone() const;

    // Reads the table at the absolute input position.
    virtual void read(ot::Stream& stream, uint32_t position) = 0;
    // Writes the table at the current output position.
    virtual void write(ot::Stream& stream) const = 0;
    // Feature-file statements; names may be null; comments adds explanatory
    // comments (the writer's verbose option).
    virtual void writeFea(std::ostream& out, const NameRecordMap* names, bool comments) const = 0;
    virtual void writeXml(std::ostream& out, int32_t indent) const = 0;
    // Inserts every name-ID field that is not 0.
    virtual void collectNameIds(std::set<uint16_t>& out) const = 0;

    const int32_t kind;

protected:
    FeatureParams(const FeatureParams&) = default;
    // One "keyword [ids] "text";" line for every record of the name ID, in
    // nameRecordLess order; nothing when the ID has none.
    static void writeNameStatements(std::ostream& out, const char* keyword, uint16_t nameId,
                                    const NameRecordMap* names, int indent, bool comments);
    static bool hasRecords(const NameRecordMap* names, uint16_t nameId);
};

class FeatureParams_size : public FeatureParams {
public:
    FeatureParams_size() : FeatureParams(fpSize) {}
    void read(ot::Stream& stream, uint32_t position) override;
    void write(ot::Stream& stream) const override;
    void writeFea(std::ostream& out, const NameRecordMap* names, bool comments) const override;
    void writeXml(std::ostream& out, int32_t indent) const override;
    void collectNameIds(std::set<uint16_t>& out) const override;

    uint16_t designSize = 0;       // decipoints
    uint16_t subfamilyId = 0;      // 0: the only member of its subfamily
    uint16_t subfamilyNameId = 0;  // the subfamily's menu name
    uint16_t rangeStart = 0;       // decipoints, exclusive
    uint16_t rangeEnd = 0;         // decipoints, inclusive
};

class FeatureParams_cv01_cv99 : public FeatureParams {
public:
    FeatureParams_cv01_cv99() : FeatureParams(fpCharacterVariants) {}
    void read(ot::Stream& stream, uint32_t position) override;
    void write(ot::Stream& stream) const override;
    void writeFea(std::ostream& out, const NameRecordMap* names, bool comments) const override;
    void writeXml(std::ostream& out, int32_t indent) const override;
    void collectNameIds(std::set<uint16_t>& out) const override;

    uint16_t format = 0;  // as read; written as 0
    uint16_t featUILabelNameId = 0;
    uint16_t featUITooltipTextNameId = 0;
    uint16_t sampleTextNameId = 0;
    uint16_t numNamedParameters = 0;
    uint16_t firstParamUILabelNameId = 0;  // the following parameters take the next IDs
    std::vector<uint32_t> characters;      // 24-bit values, at most 65535
};

class FeatureParams_ss01_ss20 : public FeatureParams {
public:
    FeatureParams_ss01_ss20() : FeatureParams(fpStylisticSet) {}
    void read(ot::Stream& stream, uint32_t position) override;
    void write(ot::Stream& stream) const override;
    void writeFea(std::ostream& out, const NameRecordMap* names, bool comments) const override;
    void writeXml(std::ostream& out, int32_t indent) const override;
    void collectNameIds(std::set<uint16_t>& out) const override;

    uint16_t version = 0;  // as read; written as 0
    uint16_t uiNameId = 0;
};

// The text of a name statement between its quotes. Windows records: "\"
// and the double quote as \005c and \0022, other characters from U+0080
// as \XXXX per UTF-16 unit. Macintosh records: "\" and the double quote as
// \5c and \22, the text converted to Mac Roman and bytes from 0x80 as \XX;
// `lossy` (when given) tells whether a character has no Mac Roman form
// (it is written as "?"). True when a hexadecimal escape of a non-ASCII
// character was written.
bool escapeFeaNameString(const std::string& text, std::string& out, bool windows,
                         bool* lossy = nullptr);

// Order of name statements: platform 3 first, then 1, then the others
// ascending; on platform 3 encoding 1 and language 0x409 first; otherwise
// ascending encoding, language, name ID.
bool nameRecordLess(const ot::NameRecord& a, const ot::NameRecord& b);

} // namespace otl
