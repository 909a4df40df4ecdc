// Glyph preparation of the Type 1 writer: every glyph is copied, rebuilt
// with cubic curves (pictures traced first), and, when asked, autohinted;
// the font's PostScript zones and stems are measured where it has none.

#include "engine/formats/postscript/Type1Writer.h"

#include "engine/curves/MakeHints.h"
#include "engine/curves/TraceBitmap.h"
#include "engine/formats/postscript/Convert2Curves.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/hinting/Autostems.h"
#include "engine/hinting/MakeAutohinter.h"
#include "engine/hinting/ZoneMeasurer.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"

namespace sx {

namespace {

// The layer whose outline is written: the active one, else the first one,
// which becomes the body.
Layer* writtenLayer(Glyph& glyph)
{
    if (Layer* layer = glyph.activeLayer())
        return layer;
    SarnixData* data = glyph.sarnixData();
    if (!data || data->layers.empty())
        return nullptr;
    Layer& first = data->layers.front();
    first.name = "Body";
    return &first;
}

bool autohintable(const Layer& layer)
{
    return layer.countContours() < Type1Writer::kMaxAutohintContours &&
           layer.nodeCount() < uint32_t(Type1Writer::kMaxAutohintNodes);
}

} // namespace

bool Type1Writer::convertLayer(Layer& layer, bool round, bool keepOpenContours)
{
    Shape converted;
    bool changed = false;
    {
        ps::Convert2Curves converter(converted, round);
        for (const Shape& original : layer.shapes) {
            Shape traced;
            const Shape* source = &original;
            if (original.contours.empty() && !original.picture.isEmpty()) {
                // Picture-only shapes are traced; such a font is too varied
                // for font-wide autohinting.
                const TracerOptions tracing{1, 7.0, 3, 3, true};
                if (!traceBitmap(tracing, traced, original.picture) || traced.contours.empty())
                    continue;
                traced.matrix = original.matrix;
                source = &traced;
                complex_ = true;
            }
            const Matrix& m = source->matrix;
            bool reverse = source->area() < 0;
            if (m.xScale * m.yScale < 0 && m.xyScale == 0)
                reverse = !reverse;
            for (const Contour& contour : source->contours) {
                if (contour.open && !keepOpenContours) {
                    changed = true;
                    continue;
                }
                Contour fed = contour;
                if (reverse) {
                    fed.reverse();
                    changed = true;
                }
                const size_t before = converted.contours.size();
                bool first = true;
                for (Node node : fed.nodes) {
                    if (first)
                        node.type = Node::Move;
                    first = false;
                    converter.addNode(node, m);
                }
                if (!fed.open)
                    converter.end();
                converter.finish();
                if (fed.open && converted.contours.size() > before)
                    converted.contours.back().open = true;
            }
        }
    }
    layer.shapes.clear();
    layer.shapes.push_back(std::move(converted));
    if (changed)
        layer.hintsProgram.clear(); // their node indices no longer match
    return true;
}

bool Type1Writer::prepareGlyphs(const T1ExportOptions& options, ps::psBuilder& builder)
{
    const bool writeHints = options.internalFlag1;
    const bool autohinting = writeHints && options.autohint;
    T1AutohintOptions autohintOptions;
    autohintOptions.setDefaults();
    std::unique_ptr<AutohintGlyph> fontWide;
    if (autohinting)
        fontWide = makeAutohintGlyph(autohintOptions, nullptr);

    hinting_ = font_.hinting;
    if (autohinting && hinting_.t1zones.empty()) {
        ZoneMeasurer zones(&font_, upm_);
        zones.measure();
        hinting_.t1zones = zones.zones;
    }

    const GlyphsR fontGlyphs(&font_);
    fontGlyphs.outlineStatistics(averageNodes_, averageContours_, maxNodes_, maxContours_);
    complex_ = averageNodes_ > kComplexAverageNodes || averageContours_ > kComplexAverageContours;

    Autostems collector;
    AutohintGlyphBraxel local(autohintOptions, &collector);
    const bool findH = autohinting && (autohintOptions.hStems == 3 ||
                                       (autohintOptions.hStems == 2 && hinting_.t1stemsH.empty()));
    const bool findV = autohinting && (autohintOptions.vStems == 3 ||
                                       (autohintOptions.vStems == 2 && hinting_.t1stemsV.empty()));

    const std::vector<Glyph*>& glyphs = font_.glyphs();
    converted_.clear();
    copies_.clear();
    copies_.reserve(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (progress_ && i % 100 == 0 && progress_(0, 100 * i / glyphs.size()))
            return false;
        if (!glyphs[i]) {
            copies_.emplace_back();
            continue;
        }
        copies_.push_back(std::make_unique<Glyph>(*glyphs[i]));
        Glyph& copy = *copies_.back();
        if (!copy.components.empty() && !builder.canSeac(copy, fontGlyphs))
            copy.decompose(fontGlyphs);
        Layer* layer = writtenLayer(copy);
        if (!layer)
            continue;
        convertLayer(*layer, options.roundCoordinates != 0, options.internalFlag2);
        if (autohintingDisabled(copy) || !autohintable(*layer))
            continue;
        if (findH || findV)
            layer->applyTransfer(collector);
        if ((findH || findV) && layer->hints.empty() && autohintOptions.useAdobeAutohinter && !complex_) {
            layer->applyTransfer(local);
            local.autohint(true, true);
        } else if (writeHints && !layer->hints.empty()) {
            local.addReplaceCommands(*layer);
        }
    }

    converted_.reserve(copies_.size());
    for (const auto& c : copies_)
        converted_.push_back(c.get());
    GlyphsR(&converted_).outlineStatistics(averageNodes_, averageContours_, maxNodes_, maxContours_);

    if (autohinting) {
        if (findH || findV)
            collector.compute(4, 6);
        auto measured = [](std::vector<Stem>& stems, int32_t mode, const std::vector<uint32_t>& found) {
            if (mode == 1)
                stems.clear();
            if ((mode == 2 && stems.empty()) || mode == 3)
                for (uint32_t width : found)
                    stems.emplace_back(double(width));
        };
        measured(hinting_.t1stemsH, autohintOptions.hStems, collector.horizontalStems);
        measured(hinting_.t1stemsV, autohintOptions.vStems, collector.verticalStems);
        if (hinting_.stemH == 0)
            hinting_.stemH = hinting_.t1stemsH.empty() ? 50 : hinting_.t1stemsH.front().value;
        if (hinting_.stemV == 0)
            hinting_.stemV = hinting_.t1stemsV.empty() ? 100 : hinting_.t1stemsV.front().value;
    }

    if (fontWide && !complex_) {
        style_.metrics.applyTransfer(*fontWide);
        hinting_.applyTransfer(*fontWide);
        fontWide->prepare();
        for (const auto& copy : copies_) {
            Layer* layer = copy ? copy->activeLayer() : nullptr;
            if (!layer || autohintingDisabled(*copy) || !layer->hints.empty() || !autohintable(*layer))
                continue;
            layer->hintsProgram.clear();
            AppendHintsToLayer target(layer);
            fontWide->setTarget(&target);
            layer->applyTransfer(*fontWide);
            fontWide->autohint(true, true);
        }
        fontWide->setTarget(nullptr);
    }
    return true;
}

} // namespace sx
