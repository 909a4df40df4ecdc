#include "engine/model/glyph/TrueTypeData.h"

#include "engine/curves/Transfer.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"

#include <algorithm>

namespace sx {

TrueTypeData::TrueTypeData(const TrueTypeData& other) : GlyphData()
{
    *this = other;
}

TrueTypeData& TrueTypeData::operator=(const TrueTypeData& other)
{
    if (this == &other)
        return *this;
    status = other.status;
    outlineState = other.outlineState;
    advanceWidth = other.advanceWidth;
    leftSideBearing = other.leftSideBearing;
    advanceHeight = other.advanceHeight;
    topSideBearing = other.topSideBearing;
    xMin = other.xMin;
    yMin = other.yMin;
    xMax = other.xMax;
    yMax = other.yMax;
    endpoint = other.endpoint;
    points = other.points;
    pointsMap = other.pointsMap;
    instructions = other.instructions;
    yPels = other.yPels;
    hdmx = other.hdmx;
    return *this;
}

void TrueTypeData::reset(bool withHinting)
{
    status = gdsOK;
    outlineState = 0;
    advanceWidth = 0;
    leftSideBearing = 0;
    advanceHeight = 0;
    topSideBearing = 0;
    endpoint.clear();
    points.clear();
    instructions.clear();
    pointsMap.clear();
    if (withHinting) {
        hdmx.clear();
        yPels = true;
        xMin = yMin = xMax = yMax = 0;
    }
}

void TrueTypeData::clearInstructions()
{
    instructions.clear();
    hdmx.clear();
    yPels = true;
}

void TrueTypeData::updateBounds()
{
    if (points.empty()) {
        xMin = yMin = xMax = yMax = 0;
        return;
    }
    xMin = yMin = 32767;
    xMax = yMax = -32767;
    for (const TrueTypePoint& p : points) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
}

bool TrueTypeData::hasBody(bool prepareExport) const
{
    (void)prepareExport;
    return (outlineState == 1 || outlineState == 2) && !points.empty();
}

Rect TrueTypeData::boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport)
{
    (void)glyphs;
    (void)prepareExport;
    const Point a = Point(xMin, yMin).transformed(matrix);
    const Point b = Point(xMax, yMax).transformed(matrix);
    return Rect(a.x, a.y, b.x, b.y);
}

SarnixData* TrueTypeData::getSarnixData()
{
    return new SarnixData(this);
}

void TrueTypeData::applyTransfer(Transfer& transfer, const Glyph* glyph) const
{
    if (!transfer.beginGlyph("ttdata", 1))
        return;
    transfer.setAdvance(Point(advanceWidth, 0));
    if (transfer.beginLayer("Body", true, false, 1)) {
        if (transfer.beginShape("", static_cast<int>(endpoint.size()), false)) {
            // A damaged endpoint list is read only as far as the points go.
            size_t start = 0;
            for (uint16_t last : endpoint) {
                if (start >= points.size())
                    break;
                const size_t end = std::min<size_t>(last, points.size() - 1);
                if (end < start)
                    continue;
                if (transfer.beginContour(false, -1)) {
                    const TrueTypePoint& first = points[start];
                    transfer.moveTo(Point(first.x, first.y), false);
                    for (size_t i = start + 1; i <= end; ++i) {
                        const Point p(points[i].x, points[i].y);
                        if (points[i].onCurve())
                            transfer.lineTo(p, false);
                        else
                            transfer.quadTo(p, false);
                    }
                    transfer.endContour(false);
                }
                start = end + 1;
            }
            transfer.endShape();
        }
        if (glyph) {
            if (const SarnixData* data = glyph->sarnixData())
                if (const Layer* active = data->activeLayer())
                    for (const Hint& hint : active->hints)
                        transfer.addHint(hint.v, hint.dv, hint.horizontal);
        }
        transfer.endLayer();
    }
    transfer.endGlyph();
}

} // namespace sx
