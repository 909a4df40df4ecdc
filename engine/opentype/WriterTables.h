#pragma once

// The tables of one OpenType write, built from the engine font into the
// writer's font file in their file order.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/curves/AutohintGlyph.h"
#include "engine/model/base/Rect.h"
#include "engine/model/font/AutohintOptions.h"

namespace sx {
class Font;
class Glyph;
class Style;
struct OTExportOptions;
}  // namespace sx

namespace otl {
class GlyphIndexMap;
}

namespace ot {

class FontFile;
class tKern;
class tHead;
class tHhea;
class tMaxp;
struct WriterOptions;

class TableBuilder {
public:
    TableBuilder(sx::Font& font, sx::Style& style, const sx::OTExportOptions& options,
                 const WriterOptions& writerOptions, FontFile& file);
    ~TableBuilder();
    TableBuilder(const TableBuilder&) = delete;
    TableBuilder& operator=(const TableBuilder&) = delete;

    // head, hhea, maxp 1.0, OS/2, hmtx, cmap, fpgm, prep, cvt, loca, glyf.
    void buildTrueType();
    // head, hhea, maxp 0.5, OS/2, hmtx, then 'CFF ' (staged, updated) and cmap.
    void buildCff();
    // 'kern' from the font's kerning (TrueType outlines only).
    void addKern();
    // name, post, gasp, DSIG stub, the layout tables and the raw tables.
    void addNamePostAndRest(bool sign);
    // After the file was written: log what the kern table left out.
    void finish();

private:
    void addHead(const sx::Rect& box, bool shortLoca);
    void addHhea();
    void addOs2(const sx::Rect& box);
    void addHmtx(const std::vector<sx::Rect>& boxes, const std::vector<bool>& keptBounds);
    void addVertical(const std::vector<sx::Rect>& boxes);
    void addVdmx();
    void addHdmx();
    void addCmap();
    void addName();
    void addPost();
    void addGasp();
    void addRawTables();

    sx::Font& font_;
    sx::Style& style_;
    const sx::OTExportOptions& options_;
    const WriterOptions& writerOptions_;
    FontFile& file_;
    std::vector<sx::Glyph*> glyphs_;  // in glyph-id order
    bool cff_ = false;
    bool hinted_ = false;
    tHead* head_ = nullptr;
    tHhea* hhea_ = nullptr;
    tMaxp* maxp_ = nullptr;
    tKern* kern_ = nullptr;
    std::unique_ptr<otl::GlyphIndexMap> map_;
    std::vector<sx::Glyph*> made_;
    sx::T1AutohintOptions autohintOptions_;  // outlives the autohinter
    std::unique_ptr<sx::AutohintGlyph> autohinter_;  // glyphs made for the write, released with the builder
};

}  // namespace ot
