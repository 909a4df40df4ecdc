#pragma once
// The working state of the OpenType reader while it reads one face; the
// steps live in the Import*.cpp files beside it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/opentype/GlyfReader.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tMaxp.h"

namespace sx {
class Font;
class Glyph;
class Style;
struct OTImportOptions;
}  // namespace sx

namespace ot {

class ComponentPoints;
class Table;
class TableServer;

class FaceReader {
public:
    FaceReader(TableServer& server, const sx::OTImportOptions& options, sx::Font& font, sx::Style& style);

    // The steps, in the order readOpenTypeFace runs them.
    void readHeader();        // head, maxp (required)
    void readNamesAndStyle(); // name, OS/2, hhea, post (header part)
    void readGlyphs();        // CFF or glyf/loca into glyphs_, hmtx, vmtx
    void readCharacterMap();  // cmap
    void nameGlyphs();        // post names, Unicode names, unique names
    void appendGlyphs();      // glyphs_ into the font
    void readLayout();        // GSUB, GPOS, GDEF through the layout model
    void resolveComponents(); // composite references by final name
    void readKerning();       // kern
    void readHinting();       // gasp, cvt, fpgm, prep, hdmx, VDMX
    void readAxes();          // fvar axes and named instances
    void readVariationSequences();  // cmap format 14, by final glyph names
    void keepRawTables();     // the rest, unchanged

    uint16_t glyphCount() const { return numGlyphs_; }

    // (0, percent) while outlines are read; true asks to stop.
    std::function<bool(int kind, int value)> progress;

    // The bytes of a table (empty when absent).
    std::vector<uint8_t> fetch(uint32_t tag);
    // The bytes of a table where the server holds them (null when absent),
    // without a copy: valid only until the server is asked again.
    const uint8_t* view(uint32_t tag, size_t& size);
    // Decodes an optional table; false when it is absent or damaged (logged
    // with the table's tag).
    bool readOptional(uint32_t tag, Table& table);
    // Marks a tag as read, so it is not also kept raw.
    void consumed(uint32_t tag) { consumed_.push_back(tag); }
    void log(const std::string& line) const;

private:
    void readCffGlyphs();
    void readGlyfGlyphs();
    void readHorizontalMetrics();
    void readVerticalMetrics();
    void resolvePointMatching(ComponentPoints& points, uint16_t gid, std::vector<GlyfComponent>& components);

    TableServer& server_;
    const sx::OTImportOptions& options_;
    sx::Font& font_;
    sx::Style& style_;
    tHead head_;
    tMaxp maxp_;
    tHhea hhea_;
    bool hasHhea_ = false;
    uint16_t numGlyphs_ = 0;
    bool cff_ = false;
    std::vector<sx::Glyph*> glyphs_;                  // by glyph id, one reference each until appended
    std::vector<std::vector<GlyfComponent>> parts_;   // composite references by glyph id
    std::vector<std::string> postNames_;              // 'post' names by glyph id (empty when none)
    std::vector<uint32_t> consumed_;
    std::vector<uint8_t> variationMap_;               // the cmap format-14 subtable (empty when none)
    bool appended_ = false;

public:
    ~FaceReader();
    FaceReader(const FaceReader&) = delete;
    FaceReader& operator=(const FaceReader&) = delete;
};

}  // namespace ot
