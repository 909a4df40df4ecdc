#include "engine/formats/tqb/GlyphRecords.h"

#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

namespace tqb {

bool encodeAnchorsAndCarets(WriterImpl&, RecordBuffer& buffer, const sx::Glyph& glyph, const sx::Layer* layer)
{
    buffer.putNumber(glyph.otInfo.glyphClass);
    if (!glyph.sarnixData() || !layer) {
        buffer.putNumber(0);
    } else {
        buffer.putNumber(int32_t(layer->anchors.size()));
        for (const sx::Anchor& a : layer->anchors) {
            buffer.putString(a.name);
            buffer.putNumber(truncated(a.x.coordinate));
            buffer.putNumber(a.x.point_index);
            buffer.putNumber(truncated(a.y.coordinate));
            buffer.putNumber(a.y.point_index);
        }
    }
    buffer.putNumber(int32_t(glyph.carets.size()));
    for (const sx::Caret& c : glyph.carets) {
        buffer.putNumber(truncated(c.value.coordinate));
        buffer.putNumber(c.value.point_index);
    }
    buffer.putNumber(int32_t(glyph.otInfo.otClasses.size()));
    for (uint16_t entry : glyph.otInfo.otClasses)
        buffer.putNumber(entry);
    return true;
}

bool decodeAnchorsAndCarets(ParserImpl&, RecordBuffer& buffer, sx::Glyph& glyph, sx::Layer& layer)
{
    glyph.otInfo.glyphClass = buffer.getNumber();
    int32_t anchors = buffer.getNumber();
    if (anchors > 0 && !countFits(buffer, anchors, 5))
        return false;
    for (int32_t i = 0; i < anchors; ++i) {
        sx::Anchor a;
        a.name = buffer.getString();
        a.x.coordinate = int16_t(buffer.getNumber());
        a.x.point_index = int16_t(buffer.getNumber());
        a.y.coordinate = int16_t(buffer.getNumber());
        a.y.point_index = int16_t(buffer.getNumber());
        if (!buffer.ok())
            return false;
        layer.anchors.push_back(a);
    }
    int32_t carets = buffer.getNumber();
    if (carets > 0 && !countFits(buffer, carets, 2))
        return false;
    for (int32_t i = 0; i < carets; ++i) {
        sx::Caret c;
        c.value.coordinate = int16_t(buffer.getNumber());
        c.value.point_index = int16_t(buffer.getNumber());
        glyph.carets.push_back(c);
    }
    int32_t classes = buffer.getNumber();
    if (classes > 0 && !countFits(buffer, classes, 1))
        return false;
    for (int32_t i = 0; i < classes; ++i)
        glyph.otInfo.otClasses.push_back(uint16_t(buffer.getNumber()));
    return buffer.ok();
}

bool decodeAnchorsAndCaretsOfAllMasters(ParserImpl& parser, RecordBuffer& buffer, sx::Glyph& glyph)
{
    sx::Layer scratch;
    if (!decodeAnchorsAndCarets(parser, buffer, glyph, scratch))
        return false;
    for (sx::Layer& layer : glyph.ensureSarnixData()->layers)
        layer.anchors.insert(layer.anchors.end(), scratch.anchors.begin(), scratch.anchors.end());
    return true;
}

bool encodeAnchorMarks(WriterImpl&, RecordBuffer& buffer, const sx::Layer& layer)
{
    buffer.putNumber(int32_t(layer.anchors.size()));
    for (const sx::Anchor& a : layer.anchors) {
        buffer.putNumber(a.mark);
        buffer.putNumber(a.data);
    }
    return true;
}

namespace {

bool readMarks(RecordBuffer& buffer, const std::vector<sx::Layer*>& layers)
{
    int32_t n = buffer.getNumber();
    if (n < 0 || !countFits(buffer, n, 2))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        int32_t mark = buffer.getNumber(), data = buffer.getNumber();
        for (sx::Layer* layer : layers)
            if (size_t(i) < layer->anchors.size()) {
                layer->anchors[size_t(i)].mark = mark;
                layer->anchors[size_t(i)].data = data;
            }
    }
    return buffer.ok();
}

void placeAnchor(sx::Layer& layer, int32_t i, int32_t x, int32_t y)
{
    if (i < 0 || size_t(i) >= layer.anchors.size())
        return;
    sx::Anchor& a = layer.anchors[size_t(i)];
    a.x.coordinate = x;
    a.y.coordinate = y;
    a.x.point_index = a.y.point_index = -1;
}

}  // namespace

bool decodeAnchorMarks(ParserImpl&, RecordBuffer& buffer, sx::Glyph& glyph)
{
    return readMarks(buffer, masterLayers(*glyph.ensureSarnixData()));
}

bool decodeAnchorMarksOfMaster(ParserImpl&, RecordBuffer& buffer, sx::Layer& layer)
{
    return readMarks(buffer, {&layer});
}

bool decodeAnchorPositions(ParserImpl&, RecordBuffer& buffer, sx::Glyph& glyph)
{
    int32_t n = buffer.getNumber(), m = buffer.getNumber();
    if (n < 0 || m < 0 || !countFits(buffer, int64_t(n) * m, 2))
        return false;
    std::vector<sx::Layer*> layers = masterLayers(*glyph.ensureSarnixData());
    if (n > 0 && layers.size() > size_t(m))
        return false;  // more master layers than the record names
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = 0; k < m; ++k) {
            int32_t x = buffer.getNumber(), y = buffer.getNumber();
            if (size_t(k) < layers.size())
                placeAnchor(*layers[size_t(k)], i, x, y);
        }
    return buffer.ok();
}

bool decodeAnchorPositionsOfMaster(ParserImpl&, RecordBuffer& buffer, sx::Layer& layer, int32_t wanted)
{
    int32_t n = buffer.getNumber(), m = buffer.getNumber();
    if (n < 0 || m < 0 || !countFits(buffer, int64_t(n) * m, 2))
        return false;
    int32_t keep = keptMaster(m, wanted);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = 0; k < m; ++k) {
            int32_t x = buffer.getNumber(), y = buffer.getNumber();
            if (k == keep)
                placeAnchor(layer, i, x, y);
        }
    return buffer.ok();
}

}  // namespace tqb
