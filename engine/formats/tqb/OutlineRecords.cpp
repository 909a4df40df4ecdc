#include "engine/formats/tqb/OutlineRecords.h"

#include "engine/curves/Numerics.h"
#include "engine/formats/tqb/LegacyNumbering.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/glyph/Bitmap.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/Shape.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tqb {

namespace {

// ---- outlines ----

// A master's running position. Deltas add in 32-bit two's complement, so
// a damaged file wraps instead of overflowing.
struct RunningPoint {
    int32_t x = 0, y = 0;
    void move(int32_t dx, int32_t dy)
    {
        x = int32_t(uint32_t(x) + uint32_t(dx));
        y = int32_t(uint32_t(y) + uint32_t(dy));
    }
};

void putPoint(RecordBuffer& out, RunningPoint& at, const sx::Point& p)
{
    int32_t x = sx::roundHalfAway(p.x), y = sx::roundHalfAway(p.y);
    out.putNumber(int32_t(uint32_t(x) - uint32_t(at.x)));
    out.putNumber(int32_t(uint32_t(y) - uint32_t(at.y)));
    at.x = x;
    at.y = y;
}

// One node record as read: kind byte and the points of every master.
struct ReadRecord {
    uint8_t type = 0;
    int32_t kind = 0;  // engine node kind of the (end) point; -1 unknown
    int points = 1;
};

bool readRecordType(RecordBuffer& buffer, ReadRecord& r)
{
    r.type = buffer.getByte();
    switch (r.type & 0x0f) {
    case OutlineRecord::Move: r.kind = sx::Node::Move; r.points = 1; return true;
    case OutlineRecord::Line: r.kind = sx::Node::On; r.points = 1; return true;
    case OutlineRecord::Curve: r.kind = sx::Node::On; r.points = 3; return true;
    case OutlineRecord::Quadratic: r.kind = sx::Node::Off; r.points = 1; return true;
    default: return false;
    }
}

void appendRecord(sx::Contour& contour, const ReadRecord& r, const sx::Point* points)
{
    bool smooth = (r.type & 0x10) != 0;
    if (r.points == 3) {
        contour.nodes.emplace_back(sx::Node::Curve, points[1], false);
        contour.nodes.emplace_back(sx::Node::Curve, points[2], false);
        contour.nodes.emplace_back(sx::Node::On, points[0], smooth);
    } else {
        contour.nodes.emplace_back(r.kind, points[0], smooth);
    }
}

// A closed last contour that repeats its first node at its end loses that
// node, in every master or in none.
void finishContours(std::vector<sx::Shape>& shapes)
{
    for (sx::Shape& shape : shapes) {
        if (shape.contours.empty())
            return;
        const sx::Contour& c = shape.contours.back();
        if (c.open || c.nodes.size() <= 2)
            return;
        const sx::Node& last = c.nodes.back();
        if (last.type != sx::Node::Move && last.type != sx::Node::On)
            return;
        double dx = last.point.x - c.nodes.front().point.x, dy = last.point.y - c.nodes.front().point.y;
        if (dx * dx + dy * dy >= 0.1)
            return;
    }
    for (sx::Shape& shape : shapes)
        if (!shape.contours.empty())
            shape.contours.back().nodes.pop_back();
}

// Reads masters, size and count; false for a master count out of range or
// a count the body cannot hold (a record is at least 1 + 2 x masters bytes).
bool readOutlineHead(RecordBuffer& buffer, int32_t& masters, int32_t& count)
{
    masters = buffer.getNumber();
    if (uint32_t(masters) > uint32_t(kMaxMasters) || masters == 0)
        return false;
    buffer.getNumber();  // size, not needed to read
    count = buffer.getNumber();
    return buffer.ok() && countFits(buffer, count, 1 + 2 * size_t(masters));
}

// ---- guides ----

struct GuideValues {
    bool horizontal = true;
    int32_t position = 0;
    int32_t slope = 0;
};

GuideValues guideValues(const sx::Guide& g)
{
    GuideValues v;
    double dx = g.p1.x - g.p0.x, dy = g.p1.y - g.p0.y;
    v.horizontal = std::fabs(dx) > std::fabs(dy);
    // Where the guide meets the line x = 0 (horizontal) or y = 0 (vertical);
    // p0 itself for a guide parallel to that line.
    double along = v.horizontal ? dx : dy, across = v.horizontal ? dy : dx;
    double start = v.horizontal ? g.p0.x : g.p0.y, level = v.horizontal ? g.p0.y : g.p0.x;
    if (std::fabs(along) < 1e-9) {
        v.position = truncated(level);
        v.slope = 0;
    } else {
        v.position = truncated(level - start * across / along);
        v.slope = truncated(across * 10000 / along);
    }
    return v;
}

sx::Guide guideFrom(bool horizontal, int32_t position, int32_t slope)
{
    sx::Guide g;
    if (horizontal) {
        g.p0 = sx::Point(0, position);
        g.p1 = sx::Point(100, position + slope / 100.0);
    } else {
        g.p0 = sx::Point(position, 0);
        g.p1 = sx::Point(position + slope / 100.0, 100);
    }
    return g;
}

// Reads both guide groups with perGuide pairs per guide: pair m goes to
// layer m, or, with keep set, only pair keep to the one layer.
bool readGuides(RecordBuffer& buffer, const std::vector<sx::Layer*>& layers, int32_t perGuide, int32_t keep)
{
    for (bool horizontal : {true, false}) {
        int32_t n = buffer.getNumber();
        if (n > kMaxGuidesOrHints || !countFits(buffer, n, 2 * size_t(perGuide)))
            return buffer.ok();
        for (int32_t i = 0; i < n && buffer.ok(); ++i)
            for (int32_t m = 0; m < perGuide; ++m) {
                int32_t position = buffer.getNumber();
                int32_t slope = buffer.getNumber();
                sx::Layer* target = keep >= 0 ? (m == keep ? layers[0] : nullptr)
                                              : (size_t(m) < layers.size() ? layers[size_t(m)] : nullptr);
                if (target)
                    target->guides.push_back(guideFrom(horizontal, position, slope));
            }
    }
    return buffer.ok();
}

int32_t guideColor(const sx::Color& c)
{
    if (c.a == 0)
        return -1;
    return sx::colorChannelToByte(c.r) + sx::colorChannelToByte(c.g) * 256 + sx::colorChannelToByte(c.b) * 65536;
}

void setGuideColor(sx::Guide& g, int32_t value)
{
    if (value == -1) {
        g.color = sx::Color();
        return;
    }
    g.color = sx::Color((value & 255) / 255.0, ((value >> 8) & 255) / 255.0, ((value >> 16) & 255) / 255.0, 1);
}

// Reads one group of guide properties and applies each entry to the
// guide at its position in every layer.
void readGuideGroup(RecordBuffer& buffer, const std::vector<sx::Layer*>& layers, int32_t offset, int32_t& entries)
{
    entries = 0;
    while (buffer.ok()) {
        int32_t index = buffer.getNumber();
        if (index == 0 || !buffer.ok())
            return;
        int32_t color = buffer.getNumber();
        std::string name = buffer.getString();
        ++entries;
        int64_t at = int64_t(offset) + index - 1;
        for (sx::Layer* layer : layers) {
            if (at < 0 || at >= int64_t(layer->guides.size()))
                continue;
            sx::Guide& g = layer->guides[size_t(at)];
            setGuideColor(g, color);
            g.name = name;
        }
    }
}

// ---- hints ----

void readHintGroup(RecordBuffer& buffer, int32_t count, bool horizontal, int32_t perHint, int32_t keep,
                   const std::vector<sx::Layer*>& layers)
{
    for (int32_t h = 0; h < count && buffer.ok(); ++h)
        for (int32_t m = 0; m < perHint; ++m) {
            int32_t v = buffer.getNumber();
            int32_t dv = buffer.getNumber();
            if (keep >= 0) {
                if (m == keep)
                    layers[0]->hints.emplace_back(v, dv, horizontal);
            } else if (size_t(m) < layers.size()) {
                layers[size_t(m)]->hints.emplace_back(v, dv, horizontal);
            }
        }
}

bool readHints(RecordBuffer& buffer, const std::vector<sx::Layer*>& layers, int32_t perHint, int32_t keep)
{
    if (layers.empty())
        return buffer.ok();
    std::vector<size_t> start;
    for (sx::Layer* layer : layers)
        start.push_back(layer->hints.size());
    int32_t h = buffer.getNumber();
    if (h > kMaxGuidesOrHints || !countFits(buffer, h, 2 * size_t(perHint)))
        return buffer.ok();
    readHintGroup(buffer, h, true, perHint, keep, layers);
    int32_t v = buffer.getNumber();
    if (v > kMaxGuidesOrHints || !countFits(buffer, v, 2 * size_t(perHint)))
        return buffer.ok();
    readHintGroup(buffer, v, false, perHint, keep, layers);
    int32_t k = buffer.getNumber();
    if (k > kMaxGuidesOrHints || !countFits(buffer, k, 2))
        return buffer.ok();
    // Replacement points are numbered over the first layer's nodes.
    LegacyNumbering numbering(*layers[0]);
    int32_t nodeCount = int32_t(layers[0]->nodeCount());
    for (int32_t c = 0; c < k && buffer.ok(); ++c) {
        uint8_t code = buffer.getByte();
        int32_t number = buffer.getNumber();
        if (number < 0)
            number = ~number;
        sx::HintCommand command;
        if (code == 255 || code == sx::HintCommand::Replace) {
            command.code = sx::HintCommand::Replace;
            int32_t node = numbering.node(number);
            command.index = node < 0 ? nodeCount : node;
        } else if (code == sx::HintCommand::HintH || code == sx::HintCommand::HintV) {
            // Hints are stored by their place in the layer's whole list:
            // the horizontal group first, then the vertical one.
            command.code = code;
            command.index = int32_t(std::min<int64_t>(int64_t(number) + (code == sx::HintCommand::HintV ? h : 0),
                                                      std::numeric_limits<int32_t>::max() / 2));
        } else {
            continue;
        }
        for (size_t m = 0; m < layers.size(); ++m) {
            sx::HintCommand placed = command;
            if (placed.code != sx::HintCommand::Replace)
                placed.index += int32_t(std::min<size_t>(start[m], std::numeric_limits<int32_t>::max() / 2));
            layers[m]->hintsProgram.push_back(placed);
        }
    }
    return buffer.ok();
}

// ---- hint links ----

// A hint's point text as a node index: an integer in C's "%i" manner (the
// form the readers store), else the node of that name; -1 for none.
int32_t pointIndex(const sx::Layer& layer, const std::string& text)
{
    if (text.empty())
        return -1;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(begin, &end, 0);
    if (end != begin && *end == '\0' && errno == 0)
        return value < 0 || value > std::numeric_limits<int32_t>::max() ? -1 : int32_t(value);
    // The name lookup does not change the layer; it is only declared
    // without const because it can hand out the node.
    return const_cast<sx::Layer&>(layer).nameToIndex(text);
}

// Node positions of a layer through each shape's transform and the layer's.
std::vector<sx::Point> nodePoints(const sx::Layer& layer)
{
    std::vector<sx::Point> points;
    for (const sx::Shape& shape : layer.shapes) {
        sx::Matrix m;
        sx::Matrix::product(shape.matrix, m, layer.matrix);
        for (const sx::Contour& contour : shape.contours)
            for (const sx::Node& node : contour.nodes)
                points.push_back(node.point.transformed(m));
    }
    return points;
}

struct Link {
    int32_t from, to;
};

void addLinkedHints(sx::Layer& layer, const std::vector<Link>& links, bool horizontal)
{
    if (layer.nodeCount() == 0)
        return;
    LegacyNumbering numbering(layer);
    std::vector<sx::Point> points = nodePoints(layer);
    for (const Link& link : links) {
        int32_t from = numbering.node(link.from);
        int32_t to = link.to < 0 ? -1 : numbering.node(link.to);
        if (from < 0 || (link.to >= 0 && to < 0) || (!horizontal && link.to < 0))
            continue;
        sx::Hint hint;
        hint.horizontal = horizontal;
        hint.point0 = std::to_string(from);
        const sx::Point& a = points[size_t(from)];
        hint.v = horizontal ? a.y : a.x;
        if (to >= 0) {
            hint.point1 = std::to_string(to);
            const sx::Point& b = points[size_t(to)];
            hint.dv = (horizontal ? b.y : b.x) - hint.v;
        } else {
            hint.dv = link.to == -2 ? -21 : 21;
        }
        layer.hints.push_back(hint);
    }
}

bool readLinks(RecordBuffer& buffer, std::vector<Link>& horizontal, std::vector<Link>& vertical)
{
    for (std::vector<Link>* group : {&horizontal, &vertical}) {
        int32_t n = buffer.getNumber();
        if (!countFits(buffer, n, 2))
            return false;
        for (int32_t i = 0; i < n; ++i) {
            Link link;
            link.from = buffer.getNumber();
            link.to = buffer.getNumber();
            group->push_back(link);
        }
    }
    return buffer.ok();
}

}  // namespace

// ---- outlines ----

bool encodeOutline(WriterImpl&, RecordBuffer& buffer, const sx::Shape* shape)
{
    if (!shape)
        return false;
    RecordBuffer records;
    records.reserve(300);
    RunningPoint at;
    std::vector<OutlineRecord> list;
    int32_t size = 0, count = 0;
    for (const sx::Contour& contour : shape->contours) {
        list.clear();
        outlineRecords(contour, 0, list);
        for (const OutlineRecord& r : list) {
            uint8_t type = r.kind;
            if (r.smooth)
                type |= 0x10;
            if (r.kind == OutlineRecord::Move && contour.open)
                type |= 0x80;
            records.putByte(type);
            int points = r.kind == OutlineRecord::Curve ? 3 : 1;
            for (int i = 0; i < points; ++i)
                putPoint(records, at, r.points[i]->point);
            size += r.kind == OutlineRecord::Curve ? 14 : 6;
            ++count;
        }
    }
    buffer.putNumber(1);
    buffer.putNumber(size);
    buffer.putNumber(count);
    if (size > 0)
        buffer.putBytes(records.data(), records.size());
    return true;
}

bool encodeLayerOutline(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph*, const sx::Layer* layer)
{
    if (!layer || layer->nodeCount() == 0) {
        buffer.putNumber(1);
        buffer.putNumber(0);
        buffer.putNumber(0);
        return true;
    }
    sx::Shape all;
    for (const sx::Shape& shape : layer->shapes) {
        if (shape.contours.empty())
            continue;
        sx::Matrix m;
        sx::Matrix::product(shape.matrix, m, layer->matrix);
        for (const sx::Contour& contour : shape.contours)
            all.contours.push_back(contour.transformed(m));
    }
    return encodeOutline(writer, buffer, &all);
}

bool decodeOutlines(ParserImpl&, RecordBuffer& buffer, std::vector<sx::Shape>& shapes, int32_t& masters)
{
    int32_t count = 0;
    shapes.clear();
    if (!readOutlineHead(buffer, masters, count))
        return false;
    std::vector<RunningPoint> at(static_cast<size_t>(masters));
    std::vector<sx::Point> points(3 * size_t(masters));
    for (int32_t n = 0; n < count; ++n) {
        ReadRecord r;
        if (!readRecordType(buffer, r))
            return false;
        if (r.type % 16 == OutlineRecord::Move) {
            sx::Contour contour;
            contour.open = (r.type & 0x80) != 0;
            if (shapes.empty()) {
                shapes.resize(size_t(masters));
            } else {
                finishContours(shapes);
            }
            for (sx::Shape& shape : shapes)
                shape.contours.push_back(contour);
        }
        for (int p = 0; p < r.points; ++p)
            for (int32_t m = 0; m < masters; ++m) {
                int32_t dx = buffer.getNumber(), dy = buffer.getNumber();
                at[size_t(m)].move(dx, dy);
                points[size_t(m) * 3 + size_t(p)] = sx::Point(at[size_t(m)].x, at[size_t(m)].y);
            }
        if (!buffer.ok() || int32_t(shapes.size()) != masters)
            return false;
        for (int32_t m = 0; m < masters; ++m)
            appendRecord(shapes[size_t(m)].contours.back(), r, &points[size_t(m) * 3]);
    }
    finishContours(shapes);
    return buffer.ok();
}

bool decodeOutline(ParserImpl&, RecordBuffer& buffer, sx::Shape& shape, int32_t& masters, int32_t wanted)
{
    int32_t count = 0;
    if (!readOutlineHead(buffer, masters, count))
        return false;
    int32_t keep = keptMaster(masters, wanted);
    RunningPoint at;
    sx::Point points[3];
    bool started = false;
    for (int32_t n = 0; n < count; ++n) {
        ReadRecord r;
        if (!readRecordType(buffer, r))
            return false;
        if (r.type % 16 == OutlineRecord::Move) {
            sx::Contour contour;
            contour.open = (r.type & 0x80) != 0;
            shape.contours.push_back(contour);
            started = true;
        }
        for (int p = 0; p < r.points; ++p)
            for (int32_t m = 0; m < masters; ++m) {
                int32_t dx = buffer.getNumber(), dy = buffer.getNumber();
                if (m != keep)
                    continue;
                at.move(dx, dy);
                points[p] = sx::Point(at.x, at.y);
            }
        if (!buffer.ok() || !started)
            return false;
        appendRecord(shape.contours.back(), r, points);
    }
    return buffer.ok();
}

// ---- guides ----

bool encodeGuides(WriterImpl&, RecordBuffer& buffer, const std::vector<sx::Guide>& guides)
{
    std::vector<GuideValues> values;
    for (const sx::Guide& g : guides)
        values.push_back(guideValues(g));
    for (bool horizontal : {true, false}) {
        int32_t n = 0;
        for (const GuideValues& v : values)
            n += v.horizontal == horizontal;
        buffer.putNumber(n);
        for (const GuideValues& v : values)
            if (v.horizontal == horizontal) {
                buffer.putNumber(v.position);
                buffer.putNumber(v.slope);
            }
    }
    return true;
}

bool decodeGuides(ParserImpl&, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters)
{
    return readGuides(buffer, masters, int32_t(masters.size()), -1);
}

bool decodeGuidesOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer, int32_t wanted)
{
    int32_t masters = parser.masterCount > 0 ? parser.masterCount : 1;
    int32_t keep = keptMaster(masters, wanted);
    return readGuides(buffer, {&layer}, masters, keep);
}

bool encodeGuideProperties(WriterImpl&, RecordBuffer& buffer, const std::vector<sx::Guide>& guides)
{
    for (bool horizontal : {true, false}) {
        int32_t index = 0;
        for (const sx::Guide& g : guides) {
            if (guideValues(g).horizontal != horizontal)
                continue;
            buffer.putNumber(++index);
            buffer.putNumber(guideColor(g.color));
            buffer.putString(g.name);
        }
        buffer.putNumber(0);
    }
    return true;
}

bool decodeGuideProperties(ParserImpl&, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters)
{
    int32_t first = 0, second = 0;
    readGuideGroup(buffer, masters, 0, first);
    readGuideGroup(buffer, masters, first, second);
    return buffer.ok();
}

bool decodeGuidePropertiesOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer)
{
    if (layer.guides.empty())
        return true;
    return decodeGuideProperties(parser, buffer, {&layer});
}

// ---- hints ----

bool encodeHints(WriterImpl&, RecordBuffer& buffer, const sx::Layer& layer)
{
    // Group positions of the hints, by their place in the whole list.
    std::vector<int32_t> groupIndex(layer.hints.size(), 0);
    int32_t counts[2] = {0, 0};
    for (size_t i = 0; i < layer.hints.size(); ++i)
        groupIndex[i] = counts[layer.hints[i].horizontal ? 0 : 1]++;
    for (bool horizontal : {true, false}) {
        buffer.putNumber(counts[horizontal ? 0 : 1]);
        for (const sx::Hint& h : layer.hints)
            if (h.horizontal == horizontal) {
                buffer.putNumber(truncated(h.v));
                buffer.putNumber(truncated(h.dv));
            }
    }
    LegacyNumbering numbering(layer);
    int32_t written = 0;
    RecordBuffer commands;
    for (const sx::HintCommand& c : layer.hintsProgram) {
        int32_t value = 0;
        uint8_t code = 0;
        if (c.code == sx::HintCommand::Replace) {
            code = 255;
            value = std::max(0, numbering.number(c.index));
        } else if (c.code == sx::HintCommand::HintH || c.code == sx::HintCommand::HintV) {
            code = uint8_t(c.code);
            bool valid = c.index >= 0 && size_t(c.index) < layer.hints.size()
                         && layer.hints[size_t(c.index)].horizontal == (c.code == sx::HintCommand::HintH);
            value = valid ? groupIndex[size_t(c.index)] : 0;
        } else {
            continue;
        }
        commands.putByte(code);
        commands.putNumber(value);
        ++written;
    }
    buffer.putNumber(written);
    buffer.putBytes(commands.data(), commands.size());
    return true;
}

bool decodeHints(ParserImpl&, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters)
{
    return readHints(buffer, masters, int32_t(masters.size()), -1);
}

bool decodeHintsOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer, int32_t wanted)
{
    int32_t masters = parser.masterCount > 0 ? parser.masterCount : 1;
    int32_t keep = keptMaster(masters, wanted);
    return readHints(buffer, {&layer}, masters, keep);
}

// ---- hint links ----

bool encodeHintLinks(WriterImpl&, RecordBuffer& buffer, const sx::Layer& layer)
{
    LegacyNumbering numbering(layer);
    for (bool horizontal : {true, false}) {
        RecordBuffer links;
        int32_t n = 0;
        for (const sx::Hint& h : layer.hints) {
            if (h.horizontal != horizontal)
                continue;
            int32_t from = pointIndex(layer, h.point0);
            int32_t to = pointIndex(layer, h.point1);
            if (from <= 0 && to <= 0)
                continue;
            int32_t fromNumber = numbering.number(from);
            int32_t toNumber = numbering.number(to);
            if (fromNumber < 0)
                continue;
            if (to < 0 || toNumber < 0) {
                if (!horizontal)
                    continue;
                // A ghost: one linked node, the width tells the side.
                toNumber = h.dv < 0 ? -2 : -1;
            }
            links.putNumber(fromNumber);
            links.putNumber(toNumber);
            ++n;
        }
        buffer.putNumber(n);
        buffer.putBytes(links.data(), links.size());
    }
    return true;
}

bool decodeHintLinks(ParserImpl&, RecordBuffer& buffer, const std::vector<sx::Layer*>& masters)
{
    std::vector<Link> horizontal, vertical;
    if (!readLinks(buffer, horizontal, vertical))
        return buffer.ok();
    for (sx::Layer* layer : masters) {
        addLinkedHints(*layer, horizontal, true);
        addLinkedHints(*layer, vertical, false);
    }
    return buffer.ok();
}

bool decodeHintLinksOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Layer& layer)
{
    return decodeHintLinks(parser, buffer, {&layer});
}

}  // namespace tqb
