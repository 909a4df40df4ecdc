// The builder route of the 'CFF ' table: the staged font is written as a
// Type 1 program in memory and handed to the registered CFF builder.
#include "engine/opentype/tCff.h"

#include "engine/formats/postscript/Type1Writer.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tHead.h"

#include <sstream>

namespace ot {

namespace {

CffBuilder& registeredBuilder()
{
    static CffBuilder builder;
    return builder;
}

// Subroutinizing pays only for fonts the builder handles quickly.
constexpr uint32_t kMaxSubroutinizedGlyphs = 10000;

}  // namespace

void setCffBuilder(CffBuilder builder) { registeredBuilder() = std::move(builder); }

const CffBuilder& cffBuilder() { return registeredBuilder(); }

void tCff::runBuilder()
{
    // A style and font of the staged data, for the Type 1 writer.
    sx::Style style;
    style.names = names;
    style.names.psn = postScriptName;
    style.values = intInfo;
    style.xuid = xuid;
    style.flags.monospaced = fixedPitch;
    style.metrics.upm = unitsPerEm;
    style.metrics.italicAngle = italicAngle;
    style.metrics.underlineThickness = underlineThickness;
    // The table keeps the underline's centre, the style its top.
    style.metrics.underlinePosition = underlinePosition + underlineThickness / 2;
    sx::Font font;
    font.hinting = hinting;
    // The font shares the staged glyphs (one reference each; the writer
    // works on its own copies).
    for (sx::Glyph* g : glyphs) {
        g->retain();
        font.addGlyph(g);
    }

    const sx::OTExportOptions* options = file ? file->exportOptions : nullptr;
    sx::T1ExportOptions t1;
    t1.setDefaults();
    t1.downloadable = true;
    t1.swapNotice = false;
    t1.decompose = true;
    if (options) {
        t1.roundCoordinates = options->roundCoordinates ? 1 : 0;
        t1.internalFlag1 = options->writeHintedFont;
        t1.autohint = options->autohintGlyphs != 0;
    }
    std::ostringstream program;
    sx::Type1Writer writer(style, font, &program);
    if (file && file->progress)
        writer.setProgress([this](uint64_t kind, uint64_t value) { return file->progress(int(kind), int(value)); });
    if (!writer.write(t1))
        return; // the direct route, prepared above, writes the table

    const bool subroutinize = (!options || options->subrize) && glyphs.size() < kMaxSubroutinizedGlyphs &&
                              writer.averageNodes() < sx::Type1Writer::kComplexAverageNodes &&
                              writer.averageContours() < sx::Type1Writer::kComplexAverageContours &&
                              writer.maxContours() < sx::Type1Writer::kMaxAutohintContours &&
                              writer.maxNodes() < sx::Type1Writer::kMaxAutohintNodes;
    builderFlags_ = subroutinize ? kBuilderSubroutinize : kBuilderPlain;
    const std::string text = program.str();
    builderResult_ = cffBuilder()(std::vector<uint8_t>(text.begin(), text.end()), builderFlags_);
    if (builderResult_.empty())
        return;
    if (tHead* head = dynamic_cast<tHead*>(file ? file->table(tags::head) : nullptr)) {
        const sx::Rect& box = writer.fontBoundingBox();
        const bool ok = box.isValid();
        head->xMin = ok ? int16_t(box.xMin) : 0;
        head->yMin = ok ? int16_t(box.yMin) : 0;
        head->xMax = ok ? int16_t(box.xMax) : 0;
        head->yMax = ok ? int16_t(box.yMax) : 0;
    }
}

}  // namespace ot
