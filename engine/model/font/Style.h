#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/fontinfo/Axes.h"
#include "engine/model/font/FontOptions.h"
#include "engine/model/font/HeadFlags.h"
#include "engine/model/font/PcltRecord.h"
#include "engine/model/base/Object.h"
#include "engine/model/font/SelectionFlags.h"
#include "engine/model/font/StyleMetrics.h"
#include "engine/model/font/StyleNames.h"
#include "engine/opentype/tName.h"

namespace sx {

class Transfer;

// Everything about a font that is not outline data: names and version,
// font-information strings, metrics, OpenType flag sets, per-master copies,
// design axes, encoding and code-page information, named integer values and
// the source fields. Readers fill one next to the font and pair them in a
// font face. A style holds no reference to its font.
class Style : public Object {
public:
    using Names = FontInfo;
    using Metrics = FontDimensions;

    // OpenType flag sets and embedding rights.
    struct OpenTypeFlags {
        bool bold = false;       // flag kind 0 of the transfer walk
        bool italic = false;     // flag kind 1
        bool monospaced = false; // flag kind 2
        // The head flags: bits 0 to 4 and 11 to 13, then bits 5 and 7 to 10
        // (unpackHeadFlags).
        HeadFlags headFlags{};
        SelectionFlags selection;
        int32_t embedding = 2;   // 0 installable, 1 restricted, 2 preview and print, 3 editable
        bool noSubsetting = false;
        bool bitmapOnly = false;
        std::map<int32_t, int32_t> values;
        std::vector<double> list;

        OpenTypeFlags()
        {
            selection = SelectionFlags(0);
            reset();
        }
        // The three flags, embedding rights and the map; head and selection
        // flags and the list stay.
        void reset();
        // The OS/2 fsType word of the embedding rights.
        uint16_t fsType() const;
    };

    // One cmap record of the coding.
    struct CmapRecord {
        uint16_t platformId = 0;
        uint16_t encodingId = 0;
        uint16_t languageId = 0;
        uint16_t format = 0;
        int32_t type = 0;
        std::string pageName; // at most 63 bytes
    };

    // Unicode and code-page ranges, cmap records and encodings.
    struct Coding {
        std::vector<bool> unicodeRange;
        std::vector<bool> codepageRange;
        std::list<CmapRecord> cmaps;
        std::map<uint32_t, std::string> encoding;
        std::map<uint32_t, std::string> importedEncoding;
        int32_t encodingKind = 0; // 0 encDefault, then encStandard, encCustom

        Coding() { reset(); }
        // Kind 0; the range vectors sized 128 and 64 (entries kept).
        void reset();
    };

    std::string name;
    std::vector<double> auxiliary; // handed to a transfer when not empty
    Names names;
    Metrics metrics;
    OpenTypeFlags flags;
    std::vector<Names> masterNames;
    std::vector<Metrics> masterMetrics;
    std::vector<OpenTypeFlags> masterFlags;
    Axes axes;
    std::map<std::string, std::string> data;
    std::map<std::string, int32_t> values; // "version_major", "version_minor", "year", ...
    std::map<std::string, bool> switches;  // named booleans ("hhea_use_custom")
    Coding coding;
    std::vector<int32_t> xuid; // the PostScript XUID numbers
    // Source fields, as the font's.
    std::string path;
    bool sourceFlagA = false;
    int32_t sourceValue = 0;
    bool sourceFlagB = false;
    int32_t sourceFormat = 0;
    int32_t sourceExtra = 0;
    std::string sourceText;
    bool active = true;
    // 'name' records beyond the names above (feature UI names, size menu
    // names), side by side under their name ID.
    using NameRecords = std::multimap<uint16_t, ot::NameRecord>;
    NameRecords nameRecords;
    std::array<uint64_t, 6> reservedWords{};
    OS2Record os2;
    PcltRecord pclt;
    FontOptions options;  // the font tools' settings saved with the font

    Style() = default;
    Style(const Style& other) = default;
    Style& operator=(const Style&) = default;
    ~Style() override;

    // Styles are not copied through clone.
    Object* clone() const override { return nullptr; }

    // ffn, else tfn followed by tsn unless that is empty or "Regular".
    std::string fullName() const;

    // False when values has no entry for key.
    bool intValueOf(const std::string& key, int32_t& out) const;

    // Fills the empty names from the others: sgn, slope, weight, width, tsn,
    // ffn, psn, version, in that order, each step seeing the earlier ones.
    void fillStyleNames();

    // Back to default axes, no master records.
    void clearMasters();

    // Walks the style into a transfer: names, metrics, flags, coding and the
    // auxiliary values. False when the transfer declines the style.
    bool applyTransfer(Transfer& transfer) const;

    // Whether a record equal in all five fields is held (under any ID).
    bool hasNameRecord(const ot::NameRecord& record) const;
    // Adds the record under its name ID unless an equal one is held.
    void addNameRecord(const ot::NameRecord& record);

    // "<style", the names, metrics and "values" dictionary, "</style>".
    std::ostream& writeXml(std::ostream& out) const;
};

} // namespace sx
