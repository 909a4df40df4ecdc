#include "engine/opentype/GlyfWriter.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/curves/ToSpline.h"
#include "engine/curves/Transfer.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyfFlags.h"

namespace ot {

namespace {

using namespace glyfflags;

// Nesting deeper than this is written decomposed; rasterizers refuse
// much deeper composites, and the flattening below recurses this far.
constexpr int kMaxDepth = 16;

// Halves round up, as TrueType rasterizers and fontTools round.
int16_t clamp16(double v)
{
    const double r = std::floor(v + 0.5);
    return int16_t(std::max(-32768.0, std::min(32767.0, r)));
}

// Receives one contour of the engine outline and keeps its quadratic
// points: lines and quadratic nodes as they are, cubics through ToSpline.
class QuadCollector : public sx::Transfer, private sx::ToSpline {
public:
    QuadCollector(QuadOutline& out, const sx::Matrix& matrix, double precision)
        : ToSpline(0), out_(out), matrix_(matrix)
    {
        tolerance = precision > 0 ? precision : 2.0;
        roundToUnits = true;
    }
    bool beginContour(bool open, int) override
    {
        start_ = out_.points.size();
        return !open;  // an open contour has no fill and no place in 'glyf'
    }
    void moveTo(const sx::Point& p, bool) override { begin(p.transformed(matrix_)); }
    void lineTo(const sx::Point& p, bool) override { ToSpline::lineTo(p.transformed(matrix_)); }
    void quadTo(const sx::Point& p, bool) override
    {
        const sx::Point q = p.transformed(matrix_);
        emitPoint(q, false);
        lastPoint = q;
    }
    void curveTo(const sx::Point& c1, const sx::Point& c2, const sx::Point& end, bool) override
    {
        addCurve(sx::CurveSegment(lastPoint, c1.transformed(matrix_), c2.transformed(matrix_), end.transformed(matrix_)));
    }
    bool endContour(bool) override
    {
        std::vector<sx::TrueTypePoint>& pts = out_.points;
        // The closing point repeats the start: the contour closes by itself.
        if (pts.size() - start_ > 1 && pts.back().onCurve() && pts.back().x == pts[start_].x &&
            pts.back().y == pts[start_].y)
            pts.pop_back();
        if (pts.size() - start_ < 2 || pts.size() > 65535) {
            pts.resize(start_);
            return false;
        }
        out_.endpoints.push_back(uint16_t(pts.size() - 1));
        return true;
    }

private:
    void emitPoint(const sx::Point& p, bool onCurve) override
    {
        out_.points.emplace_back(clamp16(p.x), clamp16(p.y), onCurve ? 1 : 0);
    }
    void emitPoints(const std::vector<sx::Point>& points, bool onCurve) override
    {
        if (!points.empty())
            emitPoint(points.front(), onCurve);
    }

    QuadOutline& out_;
    sx::Matrix matrix_;
    size_t start_ = 0;
};

bool fitsF2Dot14(double v)
{
    return v >= -2.0 && v < 2.0;
}

void putF2Dot14(ByteWriter& out, double v)
{
    out.i16(int16_t(std::lround(v * 16384.0)));
}

GlyfBox boxOf(const QuadOutline& outline)
{
    GlyfBox box;
    for (const sx::TrueTypePoint& p : outline.points) {
        if (box.empty) {
            box.xMin = box.xMax = p.x;
            box.yMin = box.yMax = p.y;
            box.empty = false;
            continue;
        }
        box.xMin = std::min(box.xMin, p.x);
        box.xMax = std::max(box.xMax, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.yMax = std::max(box.yMax, p.y);
    }
    return box;
}

// The components a glyph draws: its own list and its active layer's.
std::vector<const sx::Component*> componentsOf(const sx::Glyph& glyph)
{
    std::vector<const sx::Component*> out;
    for (const sx::Component& c : glyph.components)
        out.push_back(&c);
    if (const sx::Layer* layer = glyph.activeLayer())
        for (const sx::Component& c : layer->components)
            out.push_back(&c);
    return out;
}

}  // namespace

GlyfWriter::GlyfWriter(const std::vector<sx::Glyph*>& glyphs, double precision, bool withInstructions)
    : glyphs_(glyphs), precision_(precision), withInstructions_(withInstructions)
{
    ids_.reserve(glyphs.size() * 2);
    for (size_t i = 0; i < glyphs.size(); ++i)
        ids_.emplace(glyphs[i]->name, i);  // the first of a repeated name wins
}

QuadOutline GlyfWriter::ownOutline(const sx::Glyph& glyph) const
{
    QuadOutline out;
    const sx::TrueTypeData* tt = glyph.trueTypeData();
    if (tt && tt->outlineState != 0) {
        // The glyph's TrueType outline is current: any edit of the outline
        // drops it (Glyph::modified), so it is written as it stands.
        out.points = tt->points;
        out.endpoints = tt->endpoint;
        return out;
    }
    const sx::SarnixData* data = glyph.sarnixData();
    const sx::Layer* layer = data ? const_cast<sx::SarnixData*>(data)->activeLayer() : nullptr;
    if (!layer)
        return out;
    for (const sx::Shape& shape : layer->shapes) {
        sx::Matrix m = shape.matrix;
        if (!layer->matrix.isIdentity())
            sx::Matrix::product(shape.matrix, m, layer->matrix);
        QuadCollector collector(out, m, precision_);
        for (const sx::Contour& contour : shape.contours)
            contour.applyTransfer(collector);
    }
    return out;
}

bool GlyfWriter::canReference(const sx::Glyph& glyph) const
{
    for (const sx::Component* c : componentsOf(glyph)) {
        auto it = ids_.find(c->baseGlyph);
        if (it == ids_.end())
            return false;
        const sx::Matrix& m = c->matrix;
        if (!fitsF2Dot14(m.xScale) || !fitsF2Dot14(m.yScale) || !fitsF2Dot14(m.xyScale) || !fitsF2Dot14(m.yxScale))
            return false;
        if (std::abs(m.xOffset) > 32767 || std::abs(m.yOffset) > 32767)
            return false;
    }
    return true;
}

GlyfBox GlyfWriter::storedBounds(size_t gid, const QuadOutline& flat)
{
    // A glyph read from a font keeps the box the font gave it while neither
    // it nor its bases changed (an edit drops the TrueType data): the box a
    // font's maker measured can differ by a unit from the box of the
    // rounded points, and a round trip should not change it.
    const sx::TrueTypeData* tt = glyphs_[gid]->trueTypeData();
    bool unchanged = tt && !flat.points.empty() && (tt->xMin || tt->yMin || tt->xMax || tt->yMax);
    for (const sx::Component* c : componentsOf(*glyphs_[gid])) {
        auto it = ids_.find(c->baseGlyph);
        unchanged = unchanged && it != ids_.end() && glyphs_[it->second]->trueTypeData();
    }
    if (!unchanged)
        return boxOf(flat);
    keptBounds[gid] = true;
    GlyfBox box;
    box.empty = false;
    box.xMin = tt->xMin;
    box.yMin = tt->yMin;
    box.xMax = tt->xMax;
    box.yMax = tt->yMax;
    return box;
}

const QuadOutline& GlyfWriter::flattened(size_t gid, int depth, bool& ok)
{
    Flat& f = flat_[gid];
    if (f.done)
        return f.outline;
    static const QuadOutline kNone;
    if (f.busy || depth > kMaxDepth) {  // a component cycle or too deep
        ok = false;
        return kNone;
    }
    f.busy = true;
    const sx::Glyph& glyph = *glyphs_[gid];
    QuadOutline out = ownOutline(glyph);
    int childDepth = 0;
    for (const sx::Component* c : componentsOf(glyph)) {
        auto it = ids_.find(c->baseGlyph);
        if (it == ids_.end())
            continue;
        const QuadOutline& child = flattened(it->second, depth + 1, ok);
        if (!ok)
            break;
        childDepth = std::max(childDepth, flat_[it->second].depth + 1);
        const size_t base = out.points.size();
        if (base + child.points.size() > 65535)
            break;
        for (const sx::TrueTypePoint& p : child.points) {
            const sx::Point q = sx::Point(p.x, p.y).transformed(c->matrix);
            out.points.emplace_back(clamp16(q.x), clamp16(q.y), p.flag);
        }
        for (uint16_t e : child.endpoints)
            out.endpoints.push_back(uint16_t(base + e));
    }
    // Reached again through another parent, the outline is ready.
    Flat& self = flat_[gid];
    self.busy = false;
    if (!ok)
        return kNone;
    self.outline = std::move(out);
    self.depth = childDepth;
    self.done = true;
    return self.outline;
}

void GlyfWriter::encodeSimple(const QuadOutline& outline, const std::vector<uint8_t>& instructions, const GlyfBox& box,
                              std::vector<uint8_t>& bytes) const
{
    if (outline.endpoints.empty())
        return;  // an empty glyph has no bytes
    ByteWriter out;
    out.i16(int16_t(outline.endpoints.size()));
    out.i16(box.xMin);
    out.i16(box.yMin);
    out.i16(box.xMax);
    out.i16(box.yMax);
    for (uint16_t e : outline.endpoints)
        out.u16(e);
    out.u16(uint16_t(instructions.size()));
    out.raw(instructions.data(), instructions.size());

    const std::vector<sx::TrueTypePoint>& pts = outline.points;
    std::vector<uint8_t> flags(pts.size());
    ByteWriter xs, ys;
    int prevX = 0, prevY = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        uint8_t flag = pts[i].onCurve() ? kOnCurve : 0;
        const int dx = pts[i].x - prevX, dy = pts[i].y - prevY;
        prevX = pts[i].x;
        prevY = pts[i].y;
        if (dx == 0) {
            flag |= kXSame;
        } else if (dx >= -255 && dx <= 255) {
            flag |= kXShort | (dx > 0 ? kXSame : 0);
            xs.u8(uint8_t(std::abs(dx)));
        } else {
            xs.i16(int16_t(dx));
        }
        if (dy == 0) {
            flag |= kYSame;
        } else if (dy >= -255 && dy <= 255) {
            flag |= kYShort | (dy > 0 ? kYSame : 0);
            ys.u8(uint8_t(std::abs(dy)));
        } else {
            ys.i16(int16_t(dy));
        }
        flags[i] = flag;
    }
    for (size_t i = 0; i < flags.size();) {
        size_t run = 1;
        while (i + run < flags.size() && flags[i + run] == flags[i] && run < 256)
            ++run;
        if (run > 1) {
            out.u8(flags[i] | kRepeat);
            out.u8(uint8_t(run - 1));
        } else {
            out.u8(flags[i]);
        }
        i += run;
    }
    out.raw(xs.bytes().data(), xs.size());
    out.raw(ys.bytes().data(), ys.size());
    bytes = out.take();
}

void GlyfWriter::encodeComposite(size_t gid, const std::vector<uint8_t>& instructions, std::vector<uint8_t>& bytes)
{
    const std::vector<const sx::Component*> parts = componentsOf(*glyphs_[gid]);
    const GlyfBox& box = boxes[gid];
    ByteWriter out;
    out.i16(-1);
    out.i16(box.xMin);
    out.i16(box.yMin);
    out.i16(box.xMax);
    out.i16(box.yMax);
    // A component lends its metrics only while its advance is still the
    // composite's: a rasterizer would otherwise show another width than hmtx.
    for (size_t i = 0; i < parts.size(); ++i) {
        const sx::Matrix& m = parts[i]->matrix;
        const int dx = std::lround(m.xOffset), dy = std::lround(m.yOffset);
        uint16_t flags = kArgsAreXY | kRoundXY;
        if (parts[i]->useMyMetrics &&
            std::lround(glyphs_[ids_.at(parts[i]->baseGlyph)]->getWidth()) == std::lround(glyphs_[gid]->getWidth()))
            flags |= kUseMyMetrics;
        const bool words = dx < -128 || dx > 127 || dy < -128 || dy > 127;
        if (words)
            flags |= kArgsAreWords;
        if (m.xyScale != 0 || m.yxScale != 0)
            flags |= kTwoByTwo;
        else if (m.xScale != m.yScale)
            flags |= kXYScale;
        else if (m.xScale != 1)
            flags |= kHaveScale;
        if (i + 1 < parts.size())
            flags |= kMoreComponents;
        else if (!instructions.empty())
            flags |= kHaveInstructions;
        out.u16(flags);
        out.u16(uint16_t(ids_.at(parts[i]->baseGlyph)));
        if (words) {
            out.i16(int16_t(dx));
            out.i16(int16_t(dy));
        } else {
            out.u8(uint8_t(int8_t(dx)));
            out.u8(uint8_t(int8_t(dy)));
        }
        if (flags & kTwoByTwo) {
            putF2Dot14(out, m.xScale);
            putF2Dot14(out, m.xyScale);
            putF2Dot14(out, m.yxScale);
            putF2Dot14(out, m.yScale);
        } else if (flags & kXYScale) {
            putF2Dot14(out, m.xScale);
            putF2Dot14(out, m.yScale);
        } else if (flags & kHaveScale) {
            putF2Dot14(out, m.xScale);
        }
    }
    if (!instructions.empty()) {
        out.u16(uint16_t(instructions.size()));
        out.raw(instructions.data(), instructions.size());
    }
    bytes = out.take();
}

void GlyfWriter::build()
{
    const size_t count = glyphs_.size();
    flat_.assign(count, Flat());
    boxes.assign(count, GlyfBox());
    keptBounds.assign(count, false);
    std::vector<uint32_t> offsets(count + 1, 0);
    glyf.clear();
    static const std::vector<uint8_t> kNoInstructions;
    for (size_t gid = 0; gid < count; ++gid) {
        const sx::Glyph& glyph = *glyphs_[gid];
        const sx::TrueTypeData* tt = glyph.trueTypeData();
        const std::vector<uint8_t>& instructions =
            withInstructions_ && tt && tt->instructions.size() <= 65535 ? tt->instructions : kNoInstructions;
        bool ok = true;
        const QuadOutline& flat = flattened(gid, 0, ok);
        std::vector<uint8_t> bytes;
        const std::vector<const sx::Component*> parts = componentsOf(glyph);
        const bool hasOwn = !parts.empty() && !ownOutline(glyph).endpoints.empty();
        if (!parts.empty() && ok && !hasOwn && canReference(glyph) && flat_[gid].depth <= kMaxDepth &&
            parts.size() <= 65535) {
            boxes[gid] = storedBounds(gid, flat);
            encodeComposite(gid, instructions, bytes);
            maxCompositePoints = uint16_t(std::max<size_t>(maxCompositePoints, flat.points.size()));
            maxCompositeContours = uint16_t(std::max<size_t>(maxCompositeContours, flat.endpoints.size()));
            maxComponentElements = uint16_t(std::max<size_t>(maxComponentElements, parts.size()));
            maxComponentDepth = uint16_t(std::max<int>(maxComponentDepth, flat_[gid].depth));
        } else {
            if (!parts.empty()) {
                ++decomposed;
                if (!ok)
                    sx::logStream() << "Warning: glyph \"" << glyph.name
                                    << "\" has a component cycle or nests too deeply; its components are left out"
                                    << std::endl;
            }
            const QuadOutline own = ok ? QuadOutline() : ownOutline(glyph);
            const QuadOutline& written = ok ? flat : own;
            boxes[gid] = parts.empty() ? storedBounds(gid, written) : boxOf(written);
            encodeSimple(written, instructions, boxes[gid], bytes);
            maxPoints = uint16_t(std::max<size_t>(maxPoints, written.points.size()));
            maxContours = uint16_t(std::max<size_t>(maxContours, written.endpoints.size()));
        }
        if (!bytes.empty())
            maxSizeOfInstructions = uint16_t(std::max<size_t>(maxSizeOfInstructions, instructions.size()));
        glyf.insert(glyf.end(), bytes.begin(), bytes.end());
        // Glyphs start on even offsets, which keeps short 'loca' possible.
        if (glyf.size() % 2)
            glyf.push_back(0);
        offsets[gid + 1] = uint32_t(glyf.size());
        if (!boxes[gid].empty) {
            if (fontBox.empty) {
                fontBox = boxes[gid];
            } else {
                fontBox.xMin = std::min(fontBox.xMin, boxes[gid].xMin);
                fontBox.yMin = std::min(fontBox.yMin, boxes[gid].yMin);
                fontBox.xMax = std::max(fontBox.xMax, boxes[gid].xMax);
                fontBox.yMax = std::max(fontBox.yMax, boxes[gid].yMax);
            }
        }
    }
    if (decomposed)
        sx::logStream() << "Warning: " << decomposed << " composite glyphs were written decomposed" << std::endl;
    shortLoca = offsets.back() / 2 < 65536;
    ByteWriter out;
    for (uint32_t o : offsets) {
        if (shortLoca)
            out.u16(uint16_t(o / 2));
        else
            out.u32(o);
    }
    loca = out.take();
}

}  // namespace ot
