#include "engine/hinting/AutohintGlyphAdobe.h"

#include <cmath>
#include <exception>
#include <ostream>

#include "engine/curves/Numerics.h"
#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/hinting/ac/AcCore.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/outline/Layer.h"

namespace sx {

namespace {

std::string stemText(const std::vector<int32_t>& stems)
{
    std::string text = "[";
    for (int32_t w : stems)
        text += std::to_string(w) + " ";
    return text + "]";
}

} // namespace

AutohintGlyphAdobe::AutohintGlyphAdobe(const T1AutohintOptions* options, Transfer* target)
    : AutohintGlyph(target), options_(options)
{
    hStems_.reserve(128);
    vStems_.reserve(128);
    ac::AcCore& core = ac::acCore();
    core.clearChannels();
    core.resetGlyph(0);
    core.setChannels([](const std::string& text) { logStream() << "AC Report: " << text << std::endl; }, false);
    core.setFontInfo("FontName", "Anonymous");
    core.setFontInfo("FlexOK", "false");
}

AutohintGlyphAdobe::~AutohintGlyphAdobe()
{
    ac::AcCore& core = ac::acCore();
    core.releaseFontInfo();
    core.clearChannels();
}

void AutohintGlyphAdobe::startOutline()
{
    ac::acCore().resetGlyph(1);
    abandoned_ = false;
    nodes_.reset();
}

bool AutohintGlyphAdobe::beginGlyph(const std::string&, int)
{
    startOutline();
    return true;
}

bool AutohintGlyphAdobe::beginLayer(const std::string&, bool, bool, int)
{
    startOutline();
    return true;
}

bool AutohintGlyphAdobe::beginShape(const std::string&, int, bool)
{
    return true;
}

bool AutohintGlyphAdobe::beginContour(bool open, int nodeCount)
{
    nodes_.beginContour(nodeCount);
    return !open;
}

void AutohintGlyphAdobe::append(int kind, const Point* points, int count, int32_t tag)
{
    if (abandoned_)
        return;
    ac::AcPoint pts[3];
    for (int i = 0; i < count; ++i)
        pts[i] = ac::AcPoint{sx::roundHalfAway(points[i].x), sx::roundHalfAway(points[i].y)};
    try {
        ac::acCore().appendPathElement(kind, pts, tag);
    } catch (const ac::AcFailure&) {
        abandoned_ = true;
    }
}

void AutohintGlyphAdobe::moveTo(const Point& p, bool)
{
    append(ac::kMoveTo, &p, 1, nodes_.next());
}

void AutohintGlyphAdobe::lineTo(const Point& p, bool)
{
    append(ac::kLineTo, &p, 1, nodes_.next());
}

void AutohintGlyphAdobe::quadTo(const Point& p, bool)
{
    append(ac::kLineTo, &p, 1, nodes_.next());
}

void AutohintGlyphAdobe::curveTo(const Point& c1, const Point& c2, const Point& end, bool)
{
    const Point points[3] = {c1, c2, end};
    nodes_.next();
    nodes_.next();
    append(ac::kCurveTo, points, 3, nodes_.next());
}

bool AutohintGlyphAdobe::endContour(bool)
{
    // A replacement at a closepath takes effect at the next contour's
    // first node.
    append(ac::kClosePath, nullptr, 0, nodes_.following());
    return true;
}

void AutohintGlyphAdobe::setDimension(int id, double value)
{
    switch (id) {
    case 0:
        emSize_ = int32_t(value);
        ascender_ = int32_t(value * 0.75);
        descender_ = int32_t(value * -0.2);
        capHeight_ = int32_t(value * 0.7);
        xHeight_ = int32_t(value * 0.5);
        ac::acCore().setFontInfoInt("OrigEmSqUnits", emSize_);
        break;
    case 1: ascender_ = int32_t(value); break;
    case 2: descender_ = int32_t(value); break;
    case 6: xHeight_ = int32_t(value); break;
    case 7: capHeight_ = int32_t(value); break;
    default: break;
    }
}

void AutohintGlyphAdobe::addStem(double width, bool horizontal, bool postScript, const Stem&)
{
    if (postScript)
        (horizontal ? hStems_ : vStems_).push_back(int32_t(width));
}

void AutohintGlyphAdobe::addZone(double p, double w, bool top, bool postScript, bool, const Zone&)
{
    if (!postScript)
        return;
    ac::AcCore& core = ac::acCore();
    const int32_t t = emSize_ / 20;
    const auto within = [p, t](int32_t centre) { return centre - t < p && p < centre + t; };
    if (top) {
        if (within(xHeight_)) {
            core.setFontInfoInt("LcHeight", int32_t(p));
            core.setFontInfoInt("LcOvershoot", int32_t(w));
        } else if (within(capHeight_)) {
            core.setFontInfoInt("CapHeight", int32_t(p));
            core.setFontInfoInt("CapOvershoot", int32_t(w));
            capHeightWritten_ = true;
        } else if (within(ascender_)) {
            core.setFontInfoInt("AscenderHeight", int32_t(p));
            core.setFontInfoInt("AscenderOvershoot", int32_t(w));
        }
        return;
    }
    if (emSize_ / -10 < p && p < emSize_ / 10) {
        core.setFontInfoInt("BaselineYCoord", int32_t(p));
        core.setFontInfoInt("BaselineOvershoot", -int32_t(w));
        baselineWritten_ = true;
    } else if (within(descender_)) {
        core.setFontInfoInt("DescenderHeight", int32_t(p));
        core.setFontInfoInt("DescenderOvershoot", -int32_t(w));
    }
}

void AutohintGlyphAdobe::prepare()
{
    ac::AcCore& core = ac::acCore();
    core.setFontInfo("DominantH", stemText(hStems_));
    core.setFontInfo("StemSnapH", stemText(hStems_));
    core.setFontInfo("DominantV", stemText(vStems_));
    core.setFontInfo("StemSnapV", stemText(vStems_));
    if (!capHeightWritten_) {
        core.setFontInfoInt("CapHeight", capHeight_);
        core.setFontInfoInt("CapOvershoot", emSize_ / 50);
        capHeightWritten_ = true;
    }
    if (!baselineWritten_) {
        core.setFontInfoInt("BaselineYCoord", 0);
        core.setFontInfoInt("BaselineOvershoot", emSize_ / -50);
        baselineWritten_ = true;
    }
}

void AutohintGlyphAdobe::autohint(bool, bool)
{
    ac::AcCore& core = ac::acCore();
    if (abandoned_ || core.autohint(true, false, true) != 0)
        return;
    try {
        Layer collected;
        bool replaced = false;
        ac::AcOutputStep step;
        while (core.nextHintedElement(step)) {
            const auto& records = core.records();
            const size_t first = step.firstNewRecord;
            if (first < records.size()) {
                if (step.kind >= 0 && records[first].count > 0 && records[first].changed) {
                    collected.hintsProgram.emplace_back(HintCommand::Replace, step.tag);
                    replaced = true;
                }
                for (size_t i = first; i < records.size(); ++i) {
                    const Hint hint(records[i].position, records[i].width, records[i].vertical == 0);
                    int index = collected.findHint(hint);
                    if (index < 0) {
                        collected.hints.push_back(hint);
                        index = int(collected.hints.size() - 1);
                    }
                    collected.hintsProgram.emplace_back(hint.horizontal ? HintCommand::HintH : HintCommand::HintV,
                                                        index);
                }
            }
        }
        if (!replaced || collected.hintsProgram.size() < 2)
            collected.hintsProgram.clear();
        if (!target_)
            return;
        for (const Hint& h : collected.hints)
            target_->addHint(h.v, h.dv, h.horizontal);
        for (const HintCommand& c : collected.hintsProgram)
            target_->addHintCommand(c.code, c.index);
    } catch (const std::exception&) {
        logStream() << "ac run error" << std::endl;
    } catch (const ac::AcFailure&) {
        logStream() << "ac run error" << std::endl;
    }
}

bool AutohintGlyphAdobe::hasOverlappingHints(const Layer& layer)
{
    static const T1AutohintOptions defaults;
    if (!replacement_)
        replacement_ = std::make_unique<AutohintGlyphBraxel>(options_ ? *options_ : defaults);
    return replacement_->hasOverlappingHints(layer);
}

void AutohintGlyphAdobe::addReplaceCommands(Transfer& target)
{
    if (replacement_)
        replacement_->addReplaceCommands(target);
}

} // namespace sx
