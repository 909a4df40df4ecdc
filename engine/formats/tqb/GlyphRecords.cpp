#include "engine/formats/tqb/GlyphRecords.h"

#include "engine/formats/tqb/OutlineRecords.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

#include <string>

namespace tqb {

namespace {

// Glyph record part keys.
enum : uint8_t {
    kName = 1, kMetrics = 2, kHints = 3, kGuides = 4, kComponents = 5, kKerning = 6, kOutline = 8,
    kTrueType = 9, kProgram = 10, kEnd = 15,
};
// TrueType sub-part keys.
enum : uint8_t { kTtEnd = 40, kTtValues = 41, kTtPoints = 42, kTtInstructions = 43, kTtHdmx = 44 };

const uint8_t kSignature[4] = {1, 9, 7, 1};
constexpr double kWeightScale = 100000000.0;

double layerWidth(const sx::Glyph& glyph, const sx::Layer* layer)
{
    return layer && layer->hasWidth ? layer->width : glyph.width;
}

double layerHeight(const sx::Glyph& glyph, const sx::Layer* layer)
{
    return layer && layer->hasHeight ? layer->height : glyph.height;
}

void encodeComponents(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph& glyph)
{
    RecordBuffer parts;
    int32_t n = 0;
    for (const sx::Component& c : glyph.components) {
        int32_t index = writer.glyphIndexByName(c.baseGlyph);
        if (index < 0)
            continue;
        parts.putNumber(index);
        parts.putNumber(truncated(c.matrix.xOffset));
        parts.putNumber(truncated(c.matrix.yOffset));
        parts.putDouble(c.matrix.xScale);
        parts.putDouble(c.matrix.yScale);
        ++n;
    }
    buffer.putNumber(n);
    buffer.putBytes(parts.data(), parts.size());
}

// The pairs with this glyph on the left whose right glyph is in the file.
bool encodeKerning(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph& glyph, bool probe)
{
    auto found = writer.kerning.find(glyph.name);
    if (found == writer.kerning.end())
        return false;
    RecordBuffer pairs;
    int32_t n = 0;
    for (const auto& [right, value] : found->second) {
        int32_t index = writer.glyphIndexByName(right);
        if (index < 0)
            continue;
        pairs.putNumber(index);
        pairs.putNumber(truncated(value));
        ++n;
    }
    if (n == 0 || probe)
        return n > 0;
    buffer.putNumber(n);
    buffer.putBytes(pairs.data(), pairs.size());
    return true;
}

bool readName(RecordBuffer& buffer, sx::Glyph& glyph)
{
    int32_t n = buffer.getNumber();
    if (n < 0 || !countFits(buffer, n, 1))
        return false;
    std::string name(size_t(n), '\0');
    if (n)
        buffer.getBytes(&name[0], size_t(n));
    // The name ends at its first zero byte.
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    glyph.setName(name);
    return buffer.ok();
}

bool readComponents(RecordBuffer& buffer, sx::Glyph& glyph, const std::vector<sx::Layer*>& layers, int32_t perComponent,
                    int32_t keep)
{
    int32_t n = buffer.getNumber();
    if (n <= 0)
        return buffer.ok();
    if (!countFits(buffer, n, 1 + size_t(perComponent) * 18))
        return false;
    for (int32_t i = 0; i < n && buffer.ok(); ++i) {
        std::string base = std::to_string(uint32_t(buffer.getNumber()));
        for (int32_t m = 0; m < perComponent; ++m) {
            int32_t dx = buffer.getNumber(), dy = buffer.getNumber();
            double xs = buffer.getDouble(), ys = buffer.getDouble();
            sx::Component component(base, sx::Matrix(xs, 0, 0, ys, dx, dy));
            if (keep >= 0) {
                if (m == keep)
                    glyph.components.push_back(component);
            } else if (size_t(m) < layers.size()) {
                layers[size_t(m)]->components.push_back(component);
            }
        }
    }
    return buffer.ok();
}

bool readKerning(RecordBuffer& buffer, const sx::Glyph& glyph, std::vector<KerningEntry>& kerning, int32_t perPair,
                 int32_t keep)
{
    int32_t n = buffer.getNumber();
    if (n <= 0)
        return buffer.ok();
    if (!countFits(buffer, n, 1 + size_t(perPair)))
        return false;
    for (int32_t i = 0; i < n && buffer.ok(); ++i) {
        KerningEntry entry;
        entry.glyph = glyph.index;
        entry.right = buffer.getNumber();
        for (int32_t m = 0; m < perPair; ++m) {
            int32_t value = buffer.getNumber();
            if (keep < 0 || m == keep)
                entry.values.push_back(value);
        }
        // One kept master drops its zero pairs.
        if (keep >= 0 && (entry.values.empty() || entry.values[0] == 0))
            continue;
        kerning.push_back(entry);
    }
    return buffer.ok();
}

bool readProgram(RecordBuffer& buffer, const std::vector<sx::Layer*>& layers, bool& end)
{
    int32_t n = buffer.getNumber();
    if (n < 0) {
        end = true;
        return buffer.ok();
    }
    if (!countFits(buffer, n, 1))
        return false;
    std::vector<uint8_t> program(static_cast<size_t>(n));
    buffer.getBytes(program.data(), program.size());
    for (sx::Layer* layer : layers)
        layer->layerBytes = program;
    return buffer.ok();
}

// Reads the glyph record; keep < 0 reads every master.
bool readGlyphRecord(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, std::vector<KerningEntry>& kerning,
                     int32_t& masters, int32_t keep)
{
    uint8_t signature[4];
    buffer.getBytes(signature, 4);
    for (int i = 0; i < 4; ++i)
        if (signature[i] != kSignature[i])
            return false;
    int32_t fileMasters = masters > 0 ? masters : 1;
    for (;;) {
        uint8_t key = buffer.getByte();
        if (!buffer.ok())
            return false;
        bool end = false;
        bool ok = true;
        sx::SarnixData* data = glyph.ensureSarnixData();
        std::vector<sx::Layer*> layers;
        if (keep < 0 && (key == kHints || key == kGuides || key == kComponents)) {
            // Parts that carry one value per master need the master layers.
            while (int32_t(masterLayers(*data).size()) < masters)
                data->layers.emplace_back("");
            layers = masterLayers(*data);
        }
        sx::Layer* body = keep < 0 ? nullptr : data->bodyLayer();
        switch (key) {
        case kName:
            ok = readName(buffer, glyph);
            break;
        case kOutline:
            if (keep < 0) {
                std::vector<sx::Shape> shapes;
                int32_t read = 0;
                ok = decodeOutlines(parser, buffer, shapes, read);
                if (!ok || shapes.empty())
                    break;
                masters = read;
                if (shapes.size() != data->layers.size()) {
                    data->layers.clear();
                    for (size_t i = 0; i < shapes.size(); ++i)
                        data->layers.emplace_back("");
                }
                auto layer = data->layers.begin();
                for (sx::Shape& shape : shapes)
                    (layer++)->shapes.push_back(std::move(shape));
            } else {
                sx::Shape shape;
                int32_t read = 0;
                ok = decodeOutline(parser, buffer, shape, read, keep);
                if (ok && !shape.contours.empty())
                    data->ensureBodyLayer().shapes.push_back(std::move(shape));
            }
            break;
        case kMetrics:
            ok = keep < 0 ? decodeGlyphMetrics(parser, buffer, glyph, masters)
                          : decodeGlyphMetricsOfMaster(parser, buffer, glyph, fileMasters, keep);
            break;
        case kHints:
        case kGuides:
            if (keep >= 0 && !body)
                return false;
            if (key == kHints)
                ok = keep < 0 ? decodeHints(parser, buffer, layers) : decodeHintsOfMaster(parser, buffer, *body, keep);
            else
                ok = keep < 0 ? decodeGuides(parser, buffer, layers)
                              : decodeGuidesOfMaster(parser, buffer, *body, keep);
            break;
        case kComponents:
            ok = readComponents(buffer, glyph, layers, keep < 0 ? int32_t(layers.size()) : fileMasters, keep);
            break;
        case kKerning:
            ok = readKerning(buffer, glyph, kerning, keep < 0 ? masters : fileMasters, keep);
            break;
        case kTrueType:
            ok = decodeTrueTypeGlyph(parser, buffer, *glyph.ensureTrueTypeData());
            break;
        case kProgram:
            if (keep < 0) {
                std::vector<sx::Layer*> all;
                for (sx::Layer& l : data->layers)
                    all.push_back(&l);
                ok = readProgram(buffer, all, end);
            } else {
                ok = readProgram(buffer, {&data->ensureBodyLayer()}, end);
            }
            break;
        default:
            return true;  // 15 and any key not known end the record
        }
        if (!ok || !buffer.ok())
            return false;
        if (end)
            return true;
    }
}

}  // namespace

std::vector<sx::Layer*> masterLayers(sx::SarnixData& data)
{
    std::vector<sx::Layer*> out;
    for (sx::Layer& layer : data.layers)
        if (layer.name.empty())
            out.push_back(&layer);
    return out;
}

bool encodeGlyphMetrics(WriterImpl&, RecordBuffer& buffer, const sx::Glyph& glyph, const sx::Layer* active)
{
    buffer.putNumber(truncated(layerWidth(glyph, active)));
    buffer.putNumber(truncated(layerHeight(glyph, active)));
    return true;
}

bool decodeGlyphMetrics(ParserImpl&, RecordBuffer& buffer, sx::Glyph& glyph, int32_t masters)
{
    if (masters <= 0 || !countFits(buffer, masters, 2))
        return false;
    sx::SarnixData* data = glyph.ensureSarnixData();
    while (int32_t(masterLayers(*data).size()) < masters)
        data->layers.emplace_back("");
    std::vector<sx::Layer*> layers = masterLayers(*data);
    for (int32_t m = 0; m < masters; ++m) {
        sx::Layer& layer = *layers[size_t(m)];
        layer.width = buffer.getNumber();
        layer.height = buffer.getNumber();
        layer.hasWidth = layer.hasHeight = true;
    }
    return buffer.ok();
}

bool decodeGlyphMetricsOfMaster(ParserImpl&, RecordBuffer& buffer, sx::Glyph& glyph, int32_t masters, int32_t wanted)
{
    if (masters <= 0 || !countFits(buffer, masters, 2))
        return false;
    int32_t keep = keptMaster(masters, wanted);
    for (int32_t m = 0; m < masters; ++m) {
        int32_t w = buffer.getNumber(), h = buffer.getNumber();
        if (m == keep) {
            glyph.width = w;
            glyph.height = h;
        }
    }
    return buffer.ok();
}

bool encodeTrueTypeGlyph(WriterImpl&, RecordBuffer& buffer, const sx::TrueTypeData& tt)
{
    buffer.putByte(kTtValues);
    for (int32_t v : {int32_t(tt.advanceWidth), int32_t(tt.leftSideBearing), int32_t(tt.advanceHeight),
                      int32_t(tt.topSideBearing), int32_t(tt.yPels), int32_t(tt.xMin), int32_t(tt.yMin),
                      int32_t(tt.xMax), int32_t(tt.yMax)})
        buffer.putNumber(v);
    buffer.putByte(kTtPoints);
    buffer.putNumber(int32_t(tt.endpoint.size()));
    for (uint16_t e : tt.endpoint)
        buffer.putNumber(e);
    buffer.putNumber(int32_t(tt.points.size()));
    int32_t x = 0, y = 0;
    for (const sx::TrueTypePoint& p : tt.points) {
        buffer.putNumber(p.x - x);
        buffer.putNumber(p.y - y);
        buffer.putByte(p.flag);
        x = p.x;
        y = p.y;
    }
    buffer.putByte(kTtInstructions);
    buffer.putNumber(int32_t(tt.instructions.size()));
    buffer.putBytes(tt.instructions.data(), tt.instructions.size());
    buffer.putByte(kTtHdmx);
    buffer.putNumber(int32_t(tt.hdmx.size()));
    for (const auto& entry : tt.hdmx)
        buffer.putByte(uint8_t(entry.second));
    buffer.putByte(kTtEnd);
    return true;
}

bool decodeTrueTypeGlyph(ParserImpl&, RecordBuffer& buffer, sx::TrueTypeData& tt)
{
    for (;;) {
        uint8_t key = buffer.getByte();
        if (!buffer.ok())
            return false;
        switch (key) {
        case kTtValues: {
            int32_t v[9];
            for (int32_t& value : v)
                value = buffer.getNumber();
            tt.advanceWidth = uint16_t(v[0]);
            tt.leftSideBearing = int16_t(v[1]);
            tt.advanceHeight = int16_t(v[2]);
            tt.topSideBearing = int16_t(v[3]);
            tt.yPels = v[4] != 0;
            tt.xMin = int16_t(v[5]);
            tt.yMin = int16_t(v[6]);
            tt.xMax = int16_t(v[7]);
            tt.yMax = int16_t(v[8]);
            break;
        }
        case kTtPoints: {
            int32_t n = buffer.getNumber();
            if (n > 0) {
                if (!countFits(buffer, n, 1))
                    return false;
                tt.endpoint.resize(size_t(n));
                for (uint16_t& e : tt.endpoint)
                    e = uint16_t(buffer.getNumber());
            }
            int32_t m = buffer.getNumber();
            if (m < 0 || !countFits(buffer, m, 3))
                return false;
            tt.points.resize(size_t(m));
            uint16_t x = 0, y = 0;  // the differences add up in 16-bit arithmetic
            for (sx::TrueTypePoint& p : tt.points) {
                x = uint16_t(uint32_t(x) + uint32_t(buffer.getNumber()));
                y = uint16_t(uint32_t(y) + uint32_t(buffer.getNumber()));
                p = sx::TrueTypePoint(int16_t(x), int16_t(y), buffer.getByte());
            }
            break;
        }
        case kTtInstructions: {
            int32_t n = buffer.getNumber();
            if (n > 0) {
                if (!countFits(buffer, n, 1))
                    return false;
                tt.instructions.resize(size_t(n));
                buffer.getBytes(tt.instructions.data(), size_t(n));
            }
            break;
        }
        case kTtHdmx: {
            int32_t n = buffer.getNumber() & 255;
            tt.hdmx.clear();
            for (int32_t i = 0; i < n; ++i)
                tt.hdmx[i] = buffer.getByte();
            break;
        }
        default:
            return buffer.ok();  // 40 and any other key end the part
        }
        if (!buffer.ok())
            return false;
    }
}

bool encodeGlyphRecord(WriterImpl& writer, RecordBuffer& buffer, const sx::Glyph* glyph, const sx::Layer* active)
{
    if (!glyph)
        return false;
    buffer.putBytes(kSignature, 4);
    buffer.putByte(kName);
    buffer.putString(glyph->name);
    buffer.putByte(kOutline);
    encodeLayerOutline(writer, buffer, glyph, active);
    buffer.putByte(kMetrics);
    encodeGlyphMetrics(writer, buffer, *glyph, active);
    if (glyph->sarnixData() && active && !active->hints.empty()) {
        buffer.putByte(kHints);
        encodeHints(writer, buffer, *active);
    }
    if (active && !active->guides.empty()) {
        buffer.putByte(kGuides);
        encodeGuides(writer, buffer, active->guides);
    }
    if (!glyph->components.empty()) {
        buffer.putByte(kComponents);
        encodeComponents(writer, buffer, *glyph);
    }
    if (encodeKerning(writer, buffer, *glyph, true)) {
        buffer.putByte(kKerning);
        encodeKerning(writer, buffer, *glyph, false);
    }
    if (const sx::TrueTypeData* tt = glyph->trueTypeData()) {
        buffer.putByte(kTrueType);
        encodeTrueTypeGlyph(writer, buffer, *tt);
    }
    if (active && !active->layerBytes.empty()) {
        buffer.putByte(kProgram);
        buffer.putNumber(int32_t(active->layerBytes.size()));
        buffer.putBytes(active->layerBytes.data(), active->layerBytes.size());
    }
    buffer.putByte(kEnd);
    return true;
}

bool decodeGlyphRecord(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, std::vector<KerningEntry>& kerning,
                       int32_t& masters)
{
    return readGlyphRecord(parser, buffer, glyph, kerning, masters, -1);
}

bool decodeGlyphRecordOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph,
                               std::vector<KerningEntry>& kerning, int32_t masters, int32_t wanted)
{
    int32_t keep = keptMaster(masters, wanted);
    return readGlyphRecord(parser, buffer, glyph, kerning, masters, keep < 0 ? 0 : keep);
}

// ---- the glyph mask ----

bool encodeMaskWeights(WriterImpl&, RecordBuffer& buffer, const std::vector<double>& weights)
{
    buffer.putNumber(int32_t(weights.size()));
    for (double w : weights)
        buffer.putNumber(truncated(w * kWeightScale));
    return true;
}

bool decodeMaskWeights(ParserImpl&, RecordBuffer& buffer, std::vector<double>& weights)
{
    int32_t n = buffer.getNumber();
    weights.clear();
    if (n < 0 || !countFits(buffer, n, 1))
        return false;
    for (int32_t i = 0; i < n; ++i)
        weights.push_back(buffer.getNumber() / kWeightScale);
    return buffer.ok();
}

bool encodeGlyphMask(WriterImpl& writer, RecordBuffer& buffer, sx::Glyph& glyph)
{
    sx::SarnixData* data = glyph.sarnixData();
    sx::Layer* mask = data ? data->maskLayer(false) : nullptr;
    if (!mask || mask->shapes.empty())
        return false;
    encodeMaskWeights(writer, buffer, {});
    return encodeOutline(writer, buffer, &mask->shapes.front());
}

bool decodeGlyphMask(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph)
{
    std::vector<double> weights;
    std::vector<sx::Shape> shapes;
    int32_t masters = 0;
    if (!decodeMaskWeights(parser, buffer, weights) || !decodeOutlines(parser, buffer, shapes, masters))
        return false;
    sx::SarnixData* data = glyph.ensureSarnixData();
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::string master = i < parser.masterNames.size() ? parser.masterNames[i] : std::string();
        data->ensureLayer("mask." + master).shapes.push_back(std::move(shapes[i]));
    }
    return true;
}

bool decodeGlyphMaskOfMaster(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph, int32_t wanted)
{
    std::vector<double> weights;
    sx::Shape shape;
    int32_t masters = 0;
    if (!decodeMaskWeights(parser, buffer, weights) || !decodeOutline(parser, buffer, shape, masters, wanted))
        return false;
    sx::SarnixData* data = glyph.sarnixData();
    if (sx::Layer* mask = data ? data->maskLayer(false) : nullptr)
        mask->shapes.push_back(std::move(shape));
    return true;
}

}  // namespace tqb
