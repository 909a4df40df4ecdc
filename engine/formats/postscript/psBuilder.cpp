#include "engine/formats/postscript/psBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>

#include "engine/curves/Numerics.h"
#include "engine/curves/AutohintGlyph.h"
#include "engine/curves/ContourMeasure.h"
#include "engine/curves/ToCurve.h"
#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/names/EncodingTable.h"
#include "engine/model/outline/Layer.h"

namespace ps {

namespace {

// Type 2 operand stack room left for a command that extends a run.
constexpr size_t kLineRunLimit = 47;
constexpr size_t kPairRunLimit = 46;
constexpr size_t kCurveRunLimit = 44;
constexpr size_t kFinalCurveRunLimit = 43;
constexpr size_t kGeneralCurveRunLimit = 42;
constexpr size_t kStemOperandLimit = 46;

double glyphWidth(const sx::Glyph& glyph)
{
    const sx::Layer* layer = glyph.activeLayer();
    return layer && layer->hasWidth ? layer->width : glyph.width;
}

double boxLeft(const sx::Rect& box)
{
    return box.empty || box.isInverted() ? 0.0 : box.xMin;
}

double shapeArea(const sx::Shape& shape)
{
    double area = 0;
    for (const sx::Contour& c : shape.contours)
        area += sx::contourArea(c);
    return area;
}

std::ostream*& diagnostics()
{
    static std::ostream* stream = nullptr;
    return stream;
}

} // namespace

void setDiagnosticStream(std::ostream* stream)
{
    diagnostics() = stream;
}

std::ostream* diagnosticStream()
{
    return diagnostics();
}

void psSegment::classify()
{
    if (move) {
        cls = d1.x == 0 ? 0 : d1.y == 0 ? 1 : 2;
        return;
    }
    if (!curve) {
        cls = d1.x != 0 && d1.y == 0 ? 3 : d1.x == 0 ? 4 : 5;
        return;
    }
    if (d1.y == 0)
        cls = d3.y == 0 ? 6 : d3.x == 0 ? 8 : 10;
    else if (d1.x == 0)
        cls = d3.x == 0 ? 7 : d3.y == 0 ? 9 : 11;
    else
        cls = d3.x == 0 ? 12 : d3.y == 0 ? 13 : 14;
}

bool passesStem3(const std::vector<psStem>& s, bool horizontal)
{
    if (s.size() != 3)
        return false;
    if (horizontal && (s[0].width < 0 || s[1].width < 0 || s[2].width < 0))
        return false;
    if (s[0].width != s[2].width)
        return false;
    const double c0 = 2 * s[0].position + s[0].width;
    const double c1 = 2 * s[1].position + s[1].width;
    const double c2 = 2 * s[2].position + s[2].width;
    return c1 - c0 == c2 - c1;
}

// Feeds one contour's nodes to the builder as segments: cubic off-curve
// pairs become curves, quadratic runs go through the curve walker.
class psCurves : public sx::ToCurve {
public:
    psCurves(psBuilder& builder, const sx::Matrix& m) : builder_(builder), matrix_(m) {}

    void emitLine(const sx::Point& p) override
    {
        psSegment s;
        s.d1 = builder_.snap(p) - builder_.current();
        builder_.addSegment(s);
    }

    void emitCurve(const sx::CurveSegment& c) override
    {
        addCurve(builder_.snap(c.q1), builder_.snap(c.q2), builder_.snap(c.q3));
    }

    void addNode(const sx::Node& node, bool first)
    {
        const sx::Point p = builder_.snap(node.point.transformed(matrix_));
        if (std::ostream* d = diagnosticStream())
            *d << "NODE: " << (first ? 0 : node.type) << " -- " << node.point.x << ", " << node.point.y << "\n";
        builder_.markNode();
        if (first || node.type == sx::Node::Move) {
            flushClosingCurve();
            start_ = p;
            begin(p);
            psSegment s;
            s.move = true;
            s.d1 = p - builder_.current();
            builder_.addSegment(s);
            return;
        }
        switch (node.type) {
        case sx::Node::Curve:
            if (buffered_ == 0)
                c1_ = p;
            else
                c2_ = p;
            buffered_ = std::min(buffered_ + 1, 2);
            return;
        case sx::Node::Off:
            buffered_ = 0;
            addPoint(p, false, true);
            return;
        default:
            if (buffered_ == 2) {
                addCurve(c1_, c2_, p);
                restart(p);
            } else {
                addPoint(p, true, true);
            }
            buffered_ = 0;
        }
    }

    // After the contour's last node.
    void finish()
    {
        flushClosingCurve();
        end();
    }

private:
    void addCurve(const sx::Point& c1, const sx::Point& c2, const sx::Point& p)
    {
        psSegment s;
        s.curve = true;
        s.d1 = c1 - builder_.current();
        s.d2 = c2 - c1;
        s.d3 = p - c2;
        builder_.addSegment(s);
    }

    void flushClosingCurve()
    {
        if (buffered_ == 2)
            addCurve(c1_, c2_, start_);
        buffered_ = 0;
    }

    psBuilder& builder_;
    sx::Matrix matrix_;
    sx::Point start_;
    sx::Point c1_, c2_;
    int buffered_ = 0;
};

// Receives the autohinter's hints as stems of the builder.
class appendHints : public sx::Transfer {
public:
    explicit appendHints(psBuilder& builder) : builder_(builder) {}
    void addHint(double position, double width, bool horizontal) override
    {
        builder_.addStem(sx::Hint(position, width, horizontal), sx::Matrix());
    }

private:
    psBuilder& builder_;
};

void psBuilder::setOptions(bool type2, bool flex, bool decompose, bool hints)
{
    type2_ = type2;
    flex_ = flex;
    noSeacDecompose_ = decompose;
    hints_ = hints;
}

void psBuilder::setWidths(double defaultWidthX, double nominalWidthX)
{
    defaultWidthX_ = defaultWidthX;
    nominalWidthX_ = nominalWidthX;
}

sx::Point psBuilder::snap(const sx::Point& p) const
{
    // Adding 0 turns a rounded -0 into 0.
    return keepFractional_ ? p : sx::Point(sx::roundedHalfAway(p.x) + 0.0, sx::roundedHalfAway(p.y) + 0.0);
}

void psBuilder::clear()
{
    segments_.clear();
    commands_.clear();
    hStems_.clear();
    vStems_.clear();
    nodes_.clear();
    replacements_.clear();
    current_ = sx::Point();
    box_ = sx::Rect();
    sbx_ = 0;
    widthFirst_ = false;
}

void psBuilder::addSegment(psSegment segment)
{
    segment.classify();
    if (std::ostream* d = diagnosticStream()) {
        *d << "ITEM: " << segment.cls << " -- " << segment.d1.x << ", " << segment.d1.y;
        if (segment.curve)
            *d << "; " << segment.d2.x << ", " << segment.d2.y << "; " << segment.d3.x << ", " << segment.d3.y;
        *d << "\n";
    }
    current_ += segment.total();
    segments_.push_back(segment);
}

void psBuilder::addStem(const sx::Hint& hint, const sx::Matrix& m)
{
    const sx::Hint h = hint.transformed(m);
    std::vector<psStem>& list = h.horizontal ? hStems_ : vStems_;
    for (const psStem& s : list)
        if (s.position == h.v && s.width == h.dv && s.name == h.name)
            return;
    list.push_back(psStem{h.v, h.dv, h.name});
}

void psBuilder::buildGlyph(const sx::Glyph& glyph, const sx::GlyphsR& glyphs)
{
    clear();
    if (std::ostream* d = diagnosticStream())
        *d << "\nGLYPH: " << glyph.name << "\n";
    const double w = glyphWidth(glyph) * matrix_.xScale;
    if (type2_ && w != defaultWidthX_) {
        commands_.push_back(psCommand{{w - nominalWidthX_}, op::kOperandsOnly});
        widthFirst_ = true;
    }
    if (trySeac(glyph, glyphs, w))
        return;

    std::set<const sx::Glyph*> visiting;
    collect(glyph, glyphs, matrix_, 0, visiting);

    if (segments_.empty()) {
        box_ = glyph.boundingBox(glyphs, matrix_);
    } else {
        sx::Point p;
        for (const psSegment& s : segments_) {
            p += s.d1;
            box_.add(p);
            if (s.curve) {
                p += s.d2;
                box_.add(p);
                p += s.d3;
                box_.add(p);
            }
        }
    }
    autohintOnTheFly();

    sbx_ = type2_ || box_.empty || box_.isInverted() ? 0.0 : box_.xMin;
    sortStems();
    if (!type2_) {
        commands_.push_back(psCommand{{sbx_, w}, op::kHsbw});
        if (hints_)
            writeType1Stems(sbx_);
    } else if (hints_) {
        writeType2Stems();
    }
    if (!segments_.empty()) {
        if (type2_) {
            writeType2Segments();
        } else {
            segments_.front().d1 -= sx::Point(sbx_, 0);
            segments_.front().classify();
            writeType1Segments();
        }
    }
    commands_.push_back(psCommand{{}, op::kEndchar});
}

bool psBuilder::canSeac(const sx::Glyph& glyph, const sx::GlyphsR& glyphs) const
{
    if (noSeac_ || noSeacDecompose_ || glyph.hasContent(true) || glyph.components.size() != 2)
        return false;
    const sx::Component& base = glyph.components.front();
    const sx::Component& accent = glyph.components.back();
    const sx::Matrix& am = accent.matrix;
    if (!base.matrix.isIdentity() || am.xScale != 1 || am.xyScale != 0 || am.yxScale != 0 || am.yScale != 1)
        return false;
    const sx::EncodingTable& standard = sx::EncodingTable::standard();
    if (standard.codeOfName(base.baseGlyph) < 0 || standard.codeOfName(accent.baseGlyph) < 0)
        return false;
    const sx::Glyph* baseGlyph = glyphs.glyphByName(base.baseGlyph);
    const sx::Glyph* accentGlyph = glyphs.glyphByName(accent.baseGlyph);
    return baseGlyph && accentGlyph && baseGlyph->components.empty() && accentGlyph->components.empty();
}

bool psBuilder::trySeac(const sx::Glyph& glyph, const sx::GlyphsR& glyphs, double w)
{
    if (!canSeac(glyph, glyphs))
        return false;
    const sx::Component& base = glyph.components.front();
    const sx::Component& accent = glyph.components.back();
    const sx::Matrix& am = accent.matrix;
    const sx::EncodingTable& standard = sx::EncodingTable::standard();
    const int32_t bchar = standard.codeOfName(base.baseGlyph);
    const int32_t achar = standard.codeOfName(accent.baseGlyph);
    const sx::Glyph* accentGlyph = glyphs.glyphByName(accent.baseGlyph);

    const double ex = am.xOffset * matrix_.xScale;
    const double fy = am.yOffset * matrix_.yScale;
    box_ = glyph.boundingBox(glyphs, matrix_);
    if (type2_) {
        commands_.push_back(psCommand{{ex, fy, double(bchar), double(achar)}, op::kEndchar});
        return true;
    }
    sbx_ = boxLeft(box_);
    const double asb = boxLeft(accentGlyph->boundingBox(glyphs, matrix_));
    commands_.push_back(psCommand{{sbx_, w}, op::kHsbw});
    commands_.push_back(psCommand{{asb, ex - sbx_ + asb, fy, double(bchar), double(achar)}, op::kSeac});
    return true;
}

void psBuilder::collect(const sx::Glyph& glyph, const sx::GlyphsR& glyphs, const sx::Matrix& m, int depth,
                        std::set<const sx::Glyph*>& visiting)
{
    visiting.insert(&glyph);
    if (const sx::Layer* layer = glyph.activeLayer()) {
        sx::Matrix lm;
        sx::Matrix::product(layer->matrix, lm, m);
        for (const sx::Shape& shape : layer->shapes) {
            sx::Matrix sm;
            sx::Matrix::product(shape.matrix, sm, lm);
            const bool reverse = fixDirection_ && shapeArea(shape) < 0;
            for (const sx::Contour& contour : shape.contours) {
                if (contour.open) {
                    // Not drawn, but counted: replacement commands name
                    // nodes by their index in the layer.
                    nodes_.insert(nodes_.end(), contour.nodes.size(), int32_t(segments_.size()));
                    continue;
                }
                if (contour.nodes.empty())
                    continue;
                sx::Contour reversed;
                const sx::Contour* walked = &contour;
                if (reverse) {
                    reversed = contour;
                    reversed.reverse();
                    walked = &reversed;
                }
                psCurves curves(*this, sm);
                bool first = true;
                for (const sx::Node& node : walked->nodes) {
                    curves.addNode(node, first);
                    first = false;
                }
                curves.finish();
            }
        }
        collectHints(*layer, lm);
    }
    for (const sx::Component& component : glyph.components) {
        const sx::Glyph* part = glyphs.glyphByName(component.baseGlyph);
        if (!part)
            continue;
        if (visiting.count(part) || depth + 1 >= kMaxComponentDepth) {
            sx::logStream() << "Glyph " << glyph.name << ": component " << component.baseGlyph
                            << (visiting.count(part) ? " refers back to itself" : " nests too deep")
                            << "; left out of the glyph program\n";
            continue;
        }
        sx::Matrix cm;
        sx::Matrix::product(component.matrix, cm, m);
        collect(*part, glyphs, cm, depth + 1, visiting);
    }
    visiting.erase(&glyph);
}

void psBuilder::collectHints(const sx::Layer& layer, const sx::Matrix& m)
{
    if (type2_ || layer.hintsProgram.empty()) {
        for (const sx::Hint& hint : layer.hints)
            addStem(hint, m);
        return;
    }
    bool inSets = false;
    for (const sx::HintCommand& c : layer.hintsProgram) {
        if (c.code == sx::HintCommand::Replace) {
            inSets = true;
            if (c.index >= 0 && size_t(c.index) < nodes_.size())
                replacements_[nodes_[size_t(c.index)]] = c.subrIndex;
        } else if (!inSets && c.index >= 0 && size_t(c.index) < layer.hints.size()) {
            addStem(layer.hints[size_t(c.index)], m);
        }
    }
}

void psBuilder::autohintOnTheFly()
{
    if (!hints_ || !autohinter_ || !hStems_.empty() || !vStems_.empty() || segments_.empty())
        return;
    appendHints receiver(*this);
    sx::Transfer* previous = autohinter_->target();
    autohinter_->setTarget(&receiver);
    autohinter_->beginLayer(std::string(), false, true, -1);
    sx::Point p;
    bool first = true;
    for (const psSegment& s : segments_) {
        if (s.move) {
            if (!first)
                autohinter_->endContour(false);
            first = false;
            p += s.d1;
            autohinter_->moveTo(p, false);
        } else if (!s.curve) {
            p += s.d1;
            autohinter_->lineTo(p, false);
        } else {
            const sx::Point c1 = p + s.d1;
            const sx::Point c2 = c1 + s.d2;
            p = c2 + s.d3;
            autohinter_->curveTo(c1, c2, p, false);
        }
    }
    autohinter_->endContour(false);
    autohinter_->autohint(true, true);
    autohinter_->setTarget(previous);
}

void psBuilder::sortStems()
{
    const auto byLowerEdge = [](const psStem& a, const psStem& b) { return a.lowerEdge() < b.lowerEdge(); };
    std::stable_sort(hStems_.begin(), hStems_.end(), byLowerEdge);
    std::stable_sort(vStems_.begin(), vStems_.end(), byLowerEdge);
}

void psBuilder::writeType1Stems(double shift)
{
    if (passesStem3(hStems_, true)) {
        psCommand c{{}, op::kHstem3};
        for (const psStem& s : hStems_)
            c.operands.insert(c.operands.end(), {s.position, s.width});
        commands_.push_back(c);
    } else {
        for (const psStem& s : hStems_)
            commands_.push_back(psCommand{{s.position, s.width}, op::kHstem});
    }
    if (passesStem3(vStems_, false)) {
        psCommand c{{}, op::kVstem3};
        for (const psStem& s : vStems_)
            c.operands.insert(c.operands.end(), {s.position - shift, s.width});
        commands_.push_back(c);
    } else {
        for (const psStem& s : vStems_)
            commands_.push_back(psCommand{{s.position - shift, s.width}, op::kVstem});
    }
}

void psBuilder::writeType2Stems()
{
    // Every stem operator starts its deltas again from 0, so a list split
    // into several commands starts each with an absolute pair.
    for (const auto& [stems, code] : {std::make_pair(&hStems_, op::kHstem), std::make_pair(&vStems_, op::kVstem)}) {
        double edge = 0;
        bool open = false;
        for (const psStem& s : *stems) {
            if (open && commands_.back().operands.size() + (widthFirst_ ? 1 : 0) > kStemOperandLimit) {
                open = false;
                widthFirst_ = false;
            }
            if (!open) {
                commands_.push_back(psCommand{{}, code});
                edge = 0;
                open = true;
            }
            commands_.back().operands.insert(commands_.back().operands.end(), {s.position - edge, s.width});
            edge = s.position + s.width;
        }
    }
}

void psBuilder::writeType1Segments()
{
    bool drawnSinceMove = false;
    for (size_t i = 0; i < segments_.size(); ++i) {
        const psSegment& s = segments_[i];
        const auto replacement = replacements_.find(int32_t(i));
        if (hints_ && replacement != replacements_.end() && replacement->second >= 0) {
            commands_.push_back(psCommand{{double(replacement->second), 1, 3}, op::kCallothersubr});
            commands_.push_back(psCommand{{}, op::kPop});
            commands_.push_back(psCommand{{}, op::kCallsubr});
        }
        switch (s.cls) {
        case 0:
        case 1:
        case 2:
            if (i > 0)
                commands_.push_back(psCommand{{}, op::kClosepath});
            commands_.push_back(s.cls == 0   ? psCommand{{s.d1.y}, op::kVmoveto}
                                : s.cls == 1 ? psCommand{{s.d1.x}, op::kHmoveto}
                                             : psCommand{{s.d1.x, s.d1.y}, op::kRmoveto});
            drawnSinceMove = false;
            continue;
        case 3: commands_.push_back(psCommand{{s.d1.x}, op::kHlineto}); break;
        case 4: commands_.push_back(psCommand{{s.d1.y}, op::kVlineto}); break;
        case 5: commands_.push_back(psCommand{{s.d1.x, s.d1.y}, op::kRlineto}); break;
        case 8: commands_.push_back(psCommand{{s.d1.x, s.d2.x, s.d2.y, s.d3.y}, op::kHvcurveto}); break;
        case 9: commands_.push_back(psCommand{{s.d1.y, s.d2.x, s.d2.y, s.d3.x}, op::kVhcurveto}); break;
        default:
            commands_.push_back(psCommand{{s.d1.x, s.d1.y, s.d2.x, s.d2.y, s.d3.x, s.d3.y}, op::kRrcurveto});
        }
        drawnSinceMove = true;
    }
    if (drawnSinceMove)
        commands_.push_back(psCommand{{}, op::kClosepath});
}

namespace {

// The command a segment starts in Type 2, by class.
psCommand type2Command(const psSegment& s)
{
    switch (s.cls) {
    case 0: return {{s.d1.y}, op::kVmoveto};
    case 1: return {{s.d1.x}, op::kHmoveto};
    case 2: return {{s.d1.x, s.d1.y}, op::kRmoveto};
    case 3: return {{s.d1.x}, op::kHlineto};
    case 4: return {{s.d1.y}, op::kVlineto};
    case 5: return {{s.d1.x, s.d1.y}, op::kRlineto};
    case 6: return {{s.d1.x, s.d2.x, s.d2.y, s.d3.x}, op::kHhcurveto};
    case 7: return {{s.d1.y, s.d2.x, s.d2.y, s.d3.y}, op::kVvcurveto};
    case 8: return {{s.d1.x, s.d2.x, s.d2.y, s.d3.y}, op::kHvcurveto};
    case 9: return {{s.d1.y, s.d2.x, s.d2.y, s.d3.x}, op::kVhcurveto};
    case 12: return {{s.d1.x, s.d1.y, s.d2.x, s.d2.y, s.d3.y}, op::kVvcurveto};
    case 13: return {{s.d1.y, s.d1.x, s.d2.x, s.d2.y, s.d3.x}, op::kHhcurveto};
    default: return {{s.d1.x, s.d1.y, s.d2.x, s.d2.y, s.d3.x, s.d3.y}, op::kRrcurveto};
    }
}

// The operands a segment adds to a run it extends, and the room the run
// must still have; empty when the class never extends or the condition
// fails. The run's operator may change (rcurveline, rlinecurve).
bool extendType2(psCommand& last, const psSegment& s, int previousClass)
{
    std::vector<double> add;
    size_t limit = 0;
    int32_t newOp = last.op;
    switch (s.cls) {
    case 3:
        if (previousClass == 4) add = {s.d1.x}, limit = kLineRunLimit;
        break;
    case 4:
        if (previousClass == 3) add = {s.d1.y}, limit = kLineRunLimit;
        break;
    case 5:
        if (last.op == op::kRlineto || last.op == op::kRrcurveto) {
            add = {s.d1.x, s.d1.y};
            limit = kPairRunLimit;
            if (last.op == op::kRrcurveto)
                newOp = op::kRcurveline;
        }
        break;
    case 6:
        if (last.op == op::kHhcurveto) add = {s.d1.x, s.d2.x, s.d2.y, s.d3.x}, limit = kCurveRunLimit;
        break;
    case 7:
        if (last.op == op::kVvcurveto) add = {s.d1.y, s.d2.x, s.d2.y, s.d3.y}, limit = kCurveRunLimit;
        break;
    case 8:
        if (previousClass == 9) add = {s.d1.x, s.d2.x, s.d2.y, s.d3.y}, limit = kCurveRunLimit;
        break;
    case 9:
        if (previousClass == 8) add = {s.d1.y, s.d2.x, s.d2.y, s.d3.x}, limit = kCurveRunLimit;
        break;
    case 10:
        if (previousClass == 9) add = {s.d1.x, s.d2.x, s.d2.y, s.d3.y, s.d3.x}, limit = kFinalCurveRunLimit;
        break;
    case 11:
        if (previousClass == 8) add = {s.d1.y, s.d2.x, s.d2.y, s.d3.x, s.d3.y}, limit = kFinalCurveRunLimit;
        break;
    case 14:
        if (last.op == op::kRlineto || last.op == op::kRrcurveto) {
            add = {s.d1.x, s.d1.y, s.d2.x, s.d2.y, s.d3.x, s.d3.y};
            limit = kGeneralCurveRunLimit;
            if (last.op == op::kRlineto)
                newOp = op::kRlinecurve;
        }
        break;
    default:
        break;
    }
    if (add.empty() || last.operands.size() >= limit)
        return false;
    last.operands.insert(last.operands.end(), add.begin(), add.end());
    last.op = newOp;
    return true;
}

} // namespace

void psBuilder::writeType2Segments()
{
    int previousClass = -1;
    for (const psSegment& s : segments_) {
        if (previousClass < 0 || commands_.empty() || !extendType2(commands_.back(), s, previousClass))
            commands_.push_back(type2Command(s));
        previousClass = s.cls;
    }
}

void psBuilder::writeCommands(CharStringEncoder& encoder) const
{
    for (const psCommand& c : commands_) {
        for (double v : c.operands)
            encoder.writeReal(v);
        if (c.op != op::kOperandsOnly)
            encoder.writeOperator(c.op);
    }
}

void psBuilder::toCompact(std::vector<uint8_t>& out) const
{
    for (const psCommand& c : commands_) {
        const uint16_t header[2] = {uint16_t(c.operands.size()), uint16_t(c.op)};
        const size_t at = out.size();
        out.resize(at + sizeof header + c.operands.size() * sizeof(double));
        std::memcpy(out.data() + at, header, sizeof header);
        if (!c.operands.empty())
            std::memcpy(out.data() + at + sizeof header, c.operands.data(), c.operands.size() * sizeof(double));
    }
}

bool psBuilder::fromCompact(const std::vector<uint8_t>& bytes)
{
    commands_.clear();
    size_t at = 0;
    while (at < bytes.size()) {
        uint16_t header[2];
        if (bytes.size() - at < sizeof header) {
            commands_.clear();
            return false;
        }
        std::memcpy(header, bytes.data() + at, sizeof header);
        at += sizeof header;
        const size_t n = header[0];
        if ((bytes.size() - at) / sizeof(double) < n) {
            commands_.clear();
            return false;
        }
        psCommand c;
        c.op = int16_t(header[1]);
        c.operands.resize(n);
        if (n)
            std::memcpy(c.operands.data(), bytes.data() + at, n * sizeof(double));
        at += n * sizeof(double);
        commands_.push_back(std::move(c));
    }
    return true;
}

} // namespace ps
