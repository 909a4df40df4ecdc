#include "engine/opentype/Writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <ostream>

#include "engine/fontinfo/StyleVocabulary.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/HeadFlags.h"
#include "engine/model/font/MacStyle.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/GlyfWriter.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/WriterTables.h"
#include "engine/opentype/tCff.h"
#include "engine/opentype/tDsig.h"
#include "engine/opentype/tKern.h"
#include "engine/opentype/tMaxp.h"

namespace ot {

namespace {

constexpr const char* kCancelled = "Operation was cancelled by user";
constexpr const char* kWriteError = "OT file write error: something is wrong.";

void log(const std::string& line)
{
    sx::logStream() << line << std::endl;
}

// Colour tables the writer cannot build yet, by the option that asks for each.
struct ColourAsk {
    bool sx::OTExportOptions::*option;
    const char* tag;
};
const ColourAsk kColourAsks[] = {
    {&sx::OTExportOptions::SVG, "SVG "},
    {&sx::OTExportOptions::COLR, "COLR"},
    {&sx::OTExportOptions::CBDT, "CBDT"},
    {&sx::OTExportOptions::sbix, "sbix"},
};

}  // namespace

Writer::Writer(sx::Font* font, sx::Style* style, std::ostream* out) : font_(font), style_(style), out_(out) {}

Writer::Writer(const sx::FontFace& face, const WriterOptions& options, std::ostream* out)
    : font_(face.font), style_(face.style), out_(out), writerOptions_(options)
{
}

Writer::~Writer() = default;

sx::OTExportOptions Writer::exportOptionsOf(const WriterOptions& w)
{
    sx::OTExportOptions o;
    o.cff = w.cffOutlines;
    o.writeHintedFont = w.writeHintedFont;
    o.autohintGlyphs = w.autohintGlyphs;
    o.autohinterMode = w.autohinterMode;
    o.autohint = w.autohint;
    o.t1autohint = w.t1autohint;
    o.ttfautohint = w.ttfautohint;
    o.SVG = w.SVG;
    o.COLR = w.COLR;
    o.CBDT = w.CBDT;
    o.sbix = w.sbix;
    return o;
}

bool Writer::write()
{
    return write(exportOptionsOf(writerOptions_), false);
}

bool Writer::write(const sx::OTExportOptions& options, bool sign)
{
    bytes_.clear();
    for (const ColourAsk& ask : kColourAsks)
        if (options.*ask.option) {
            std::string tag = ask.tag;
            while (!tag.empty() && tag.back() == ' ')
                tag.pop_back();
            log("Colour table " + tag + " is not supported");
            return false;
        }
    bool ok = false;
    try {
        ok = build(options, sign);
    } catch (const otl::LayoutAssertException& e) {
        log(std::string("Layout exception: ") + e.what());
    } catch (const otl::ot_bin_layout::SubtableOffsetException& e) {
        log(std::string("Layout exception: ") + e.what());
    } catch (const std::exception&) {
        log(kWriteError);
    }
    file_.reset();
    if (!ok) {
        bytes_.clear();
        return false;
    }
    if (out_) {
        out_->write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(bytes_.size()));
        out_->flush();
        if (!*out_) {
            log(kWriteError);
            return false;
        }
    }
    return true;
}

bool Writer::build(const sx::OTExportOptions& options, bool sign)
{
    if (!font_ || !style_ || font_->glyphs().empty()) {
        log(kWriteError);
        return false;
    }
    file_ = std::make_unique<FontFile>();
    FontFile& file = *file_;
    file.exportOptions = &options;
    file.progress = [this](int kind, int value) { return progress && progress(kind, value); };
    if (progress && progress(0, 0)) {
        log(kCancelled);
        return false;
    }

    TableBuilder tables(*font_, *style_, options, writerOptions_, file);
    const bool cff = options.cff;
    if (cff)
        tables.buildCff();
    else
        tables.buildTrueType();
    if (progress && progress(0, 50)) {
        log(kCancelled);
        return false;
    }
    if (!cff && options.writeKernTable)
        tables.addKern();
    tables.addNamePostAndRest(sign);

    std::vector<uint8_t> bytes;
    if (!file.writeToBytes(bytes)) {
        log(kCancelled);
        return false;
    }
    tables.finish();
    bytes_ = std::move(bytes);
    return true;
}

bool writeOpenTypeFile(Writer& writer, const std::string& path, const sx::OTExportOptions& options, bool sign)
{
    const std::string temporary = path + ".tmp";
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            log(kWriteError);
            return false;
        }
        ok = writer.write(options, sign);
        if (ok) {
            const std::vector<uint8_t>& bytes = writer.bytes();
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            out.close();
            ok = bool(out);
            if (!ok)
                log(kWriteError);
        }
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace ot
