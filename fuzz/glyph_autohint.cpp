// Reads untrusted bytes as a glyph outline (as a font reader may deliver
// it: any node kinds, coordinates and hint records) and runs it through
// the glyph program builder and both stem autohinters, with their hint
// replacement.
#include "engine/curves/MakeHints.h"
#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/hinting/AutohintGlyphAdobe.h"
#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/Exception.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream quiet;
    sx::setLogStream(&quiet);
    size_t at = 0;
    const auto byte = [&]() -> int { return at < size ? data[at++] : 0; };
    const auto coordinate = [&]() { return double(int16_t(byte() << 8 | byte())) / (byte() % 4 + 1); };

    sx::Font font;
    auto* glyph = new sx::Glyph("g");
    glyph->width = 500;
    font.addGlyph(glyph);
    sx::Layer& layer = glyph->ensureSarnixData()->ensureBodyLayer();
    const int contours = byte() % 6;
    for (int c = 0; c < contours && at < size; ++c) {
        sx::Contour contour(byte() % 7 == 0);
        const int nodes = byte() % 40;
        for (int n = 0; n < nodes && at < size; ++n) {
            const int kind = byte() % 4;
            const double x = coordinate();
            contour.addNode(kind, {x, coordinate()});
        }
        layer.addContour(contour);
    }
    const int hints = byte() % 8;
    for (int h = 0; h < hints; ++h) {
        const double v = coordinate();
        layer.hints.emplace_back(v, coordinate(), byte() % 2 == 0);
    }
    const int commands = byte() % 8;
    for (int c = 0; c < commands; ++c)
        layer.hintsProgram.emplace_back(byte() % 4, int(byte()) - 8, int(byte()) - 2);

    sx::T1AutohintOptions options;
    {
        sx::AutohintGlyphAdobe adobe(&options);
        adobe.setDimension(0, 1000);
        adobe.prepare();
        for (bool type2 : {false, true}) {
            ps::psBuilder builder;
            builder.setOptions(type2, false, false, true);
            builder.setAutohinter(&adobe);
            builder.buildGlyph(*glyph, font.glyphSource());
            ps::CharStringEncoder encoder;
            encoder.reset(0);
            encoder.type2 = type2;
            try {
                builder.writeCommands(encoder);
            } catch (const ot::Exception&) {
            }
        }
        sx::Layer scratch;
        sx::MakeHints target(&scratch);
        adobe.setTarget(&target);
        layer.applyTransfer(adobe);
        adobe.autohint(true, true);
    }
    sx::Layer copy = layer;
    sx::MakeHints::run(&font, &copy, options);
    sx::AutohintGlyphBraxel braxel(options);
    braxel.addReplaceCommands(copy);
    sx::setLogStream(nullptr);
    return 0;
}
