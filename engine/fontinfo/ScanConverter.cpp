#include "engine/fontinfo/ScanConverter.h"

#include "engine/curves/Numerics.h"
#include "engine/curves/Transfer.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"
#include "engine/model/base/Rect.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace sx {

namespace {

// Component chains deeper than this are damaged data (a cycle through
// several glyphs); the walk stops there.
constexpr int kMaxComponentDepth = 32;
// Steps a cubic or quadratic segment is flattened into.
constexpr int kCurveSteps = 10;

using Polygon = std::vector<Point>;

// Receives the contour walk and keeps each closed contour as a polygon in
// bitmap coordinates; curves are flattened.
class PolygonCollector : public Transfer {
public:
    PolygonCollector(std::vector<Polygon>& out, const Matrix& matrix) : m_out(out), m_matrix(matrix) {}

    bool beginContour(bool open, int) override
    {
        if (open)
            return false;
        m_out.emplace_back();
        m_offs.clear();
        return true;
    }
    void moveTo(const Point& p, bool) override
    {
        m_start = p.transformed(m_matrix);
        m_current = m_start;
        m_out.back().push_back(m_current);
    }
    void lineTo(const Point& p, bool) override { segmentTo(p.transformed(m_matrix)); }
    void quadTo(const Point& p, bool) override { m_offs.push_back(p.transformed(m_matrix)); }
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool) override
    {
        flushQuadratics(c1.transformed(m_matrix));
        const Point p0 = m_current;
        const Point p1 = c1.transformed(m_matrix);
        const Point p2 = c2.transformed(m_matrix);
        const Point p3 = end.transformed(m_matrix);
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = double(i) / kCurveSteps;
            const double u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            add(Point(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y));
        }
    }
    bool endContour(bool) override
    {
        // Off-curve points left at the end run back to the start.
        if (!m_offs.empty())
            segmentTo(m_start);
        return true;
    }

private:
    void add(const Point& p)
    {
        m_current = p;
        m_out.back().push_back(p);
    }
    void segmentTo(const Point& end)
    {
        flushQuadratics(end);
        add(end);
    }
    // Quadratic chains: between two off-curve points lies an implied
    // on-curve point halfway.
    void flushQuadratics(const Point& end)
    {
        for (size_t i = 0; i < m_offs.size(); ++i) {
            const Point& control = m_offs[i];
            const Point to = i + 1 < m_offs.size()
                                 ? Point((control.x + m_offs[i + 1].x) / 2, (control.y + m_offs[i + 1].y) / 2)
                                 : end;
            const Point from = m_current;
            for (int s = 1; s <= kCurveSteps; ++s) {
                const double t = double(s) / kCurveSteps;
                const double u = 1 - t;
                add(Point(u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                          u * u * from.y + 2 * u * t * control.y + t * t * to.y));
            }
        }
        if (!m_offs.empty())
            m_out.back().pop_back();  // the chain's end is added by the caller
        m_offs.clear();
    }

    std::vector<Polygon>& m_out;
    Matrix m_matrix;
    std::vector<Point> m_offs;
    Point m_start;
    Point m_current;
};

void collectOutline(const Glyph* glyph, const Font* font, const Matrix& m, std::vector<Polygon>& out,
                    std::set<const Glyph*>& path)
{
    if (!glyph || int(path.size()) >= kMaxComponentDepth || !path.insert(glyph).second)
        return;
    for (const Component& component : glyph->components) {
        if (component.baseGlyph == glyph->name || !font)
            continue;
        const Glyph* base = font->glyphByName(component.baseGlyph);
        Matrix combined;
        Matrix::product(component.matrix, combined, m);
        collectOutline(base, font, combined, out, path);
    }
    const SarnixData* data = glyph->sarnixData();
    const Layer* layer = data ? data->activeLayer() : nullptr;
    if (layer) {
        for (const Shape& shape : layer->shapes) {
            Matrix combined;
            Matrix::product(shape.matrix, combined, m);
            PolygonCollector collector(out, combined);
            for (const Contour& contour : shape.contours)
                contour.applyTransfer(collector);
        }
    }
    path.erase(glyph);
}

// Nonzero winding of the polygons at every pixel centre.
void fill(const std::vector<Polygon>& polygons, InkRaster& raster)
{
    struct Crossing {
        double x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int32_t row = 0; row < raster.height; ++row) {
        const double y = row + 0.5;
        crossings.clear();
        for (const Polygon& polygon : polygons) {
            const size_t n = polygon.size();
            for (size_t i = 0; i < n; ++i) {
                const Point& a = polygon[i];
                const Point& b = polygon[(i + 1) % n];
                if ((a.y <= y) == (b.y <= y))
                    continue;
                const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                crossings.push_back({x, b.y > a.y ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            if (winding == 0)
                continue;
            const int32_t from = std::max<int32_t>(0, int32_t(std::ceil(crossings[i].x - 0.5)));
            const int32_t to = std::min<int32_t>(raster.width - 1, int32_t(std::floor(crossings[i + 1].x - 0.5)));
            for (int32_t x = from; x <= to; ++x)
                raster.ink[size_t(row) * size_t(raster.width) + size_t(x)] = 1;
        }
    }
}

} // namespace

PixelBox roundedPixelBox(double xMin, double yMin, double xMax, double yMax, bool empty)
{
    PixelBox box;
    if (empty || xMin > xMax || yMin > yMax)
        return box;
    box.x = roundHalfAway(xMin);
    box.y = roundHalfAway(yMin);
    box.width = roundHalfAway(xMax - xMin);
    box.height = roundHalfAway(yMax - yMin);
    return box;
}

void ScanConverter::renderGlyph(const Glyph* glyph, const FontFace* face, int32_t pixelSize, PixelBox& box,
                                InkRaster& raster) const
{
    raster = InkRaster();
    if (!glyph || !face || pixelSize <= 0 || !glyph->sarnixData())
        return;
    const double upm = face->style && face->style->metrics.upm > 0 ? face->style->metrics.upm : 1000.0;
    const double scale = pixelSize / upm;
    Matrix m(scale, 0, 0, scale, 0, 0);
    const Rect bounds = glyph->boundingBox(GlyphsR(face->font), m);
    box = roundedPixelBox(bounds.xMin, bounds.yMin, bounds.xMax, bounds.yMax, bounds.empty);
    if (!bounds.isValid() || !std::isfinite(bounds.xMax - bounds.xMin) || !std::isfinite(bounds.yMax - bounds.yMin))
        return;
    const double w = std::ceil(bounds.xMax - bounds.xMin);
    const double h = std::ceil(bounds.yMax - bounds.yMin);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return;
    m.xOffset = -bounds.xMin;
    m.yOffset = -bounds.yMin;
    std::vector<Polygon> polygons;
    std::set<const Glyph*> path;
    collectOutline(glyph, face->font, m, polygons, path);
    raster.width = int32_t(w);
    raster.height = int32_t(h);
    raster.ink.assign(size_t(raster.width) * size_t(raster.height), 0);
    fill(polygons, raster);
    if (std::find(raster.ink.begin(), raster.ink.end(), 1) == raster.ink.end())
        raster = InkRaster();
}

// ---- row profiles ------------------------------------------------------------

GlyphProfile::GlyphProfile(const PixelBox& box, const InkRaster& raster)
    : m_box(box)
    , m_raster(raster)
{
    if (box.height >= 1 && box.width >= 0)
        m_rows.resize(size_t(box.height) + 1);
}

void GlyphProfile::measureRow(int32_t row)
{
    if (row < 0 || row >= int32_t(m_rows.size()) || row >= m_raster.height)
        return;
    const int32_t n = m_box.width + 1;
    int32_t first = -1;
    int32_t last = -1;
    int32_t count = 0;
    bool previous = false;
    for (int32_t x = 0; x < n; ++x) {
        const bool ink = x < m_raster.width && m_raster.at(x, row);
        if (ink) {
            if (first < 0)
                first = x;
            ++count;
        } else if (previous) {
            last = x - 1;
        }
        previous = ink;
    }
    ProfileRow& r = m_rows[size_t(row)];
    r.ink = count;
    r.left = first < 0 ? n : first;
    if (first < 0)
        r.right = n;
    else if (previous)
        r.right = 0;
    else
        r.right = n - last;
}

void GlyphProfile::measure()
{
    for (int32_t row = 0; row < int32_t(m_rows.size()); ++row)
        measureRow(row);
    const int32_t n = m_box.width + 1;
    const auto empty = [n](const ProfileRow& r) { return r.left == n && r.right == n; };
    for (size_t i = 1; i < m_rows.size(); ++i) {
        if (empty(m_rows[i]))
            m_rows[i] = m_rows[i - 1];
    }
    for (size_t i = m_rows.size() >= 2 ? m_rows.size() - 1 : 0; i-- > 0;) {
        if (empty(m_rows[i]))
            m_rows[i] = m_rows[i + 1];
    }
}

void GlyphProfile::straighten(int32_t ProfileRow::*side, int32_t allowance)
{
    const int32_t c = int32_t(m_rows.size());
    const int32_t b = std::max(1, c / 3);
    if (c < 3 || c - b - 1 < 0 || b + 1 > c)
        return;
    int64_t lower = 0;
    for (int32_t i = 1; i <= b; ++i)
        lower += m_rows[size_t(i)].*side;
    int64_t upper = 0;
    for (int32_t i = c - 2; i >= c - b - 1; --i)
        upper += m_rows[size_t(i)].*side;
    const int64_t e = lower / b;
    const int64_t f = upper / b;
    for (int32_t i = 0; i < c; ++i) {
        const int64_t t = roundHalfAway(double(i) / c * double(f - e));
        int32_t& value = m_rows[size_t(i)].*side;
        value = int32_t(std::min<int64_t>(value, allowance + e + t));
    }
}

void GlyphProfile::straightenLeft(int32_t allowance)
{
    straighten(&ProfileRow::left, allowance);
}

void GlyphProfile::straightenRight(int32_t allowance)
{
    straighten(&ProfileRow::right, allowance);
}

double GlyphProfile::leftSum() const
{
    double sum = 0;
    for (const ProfileRow& r : m_rows)
        sum += r.left;
    return sum;
}

double GlyphProfile::rightSum() const
{
    double sum = 0;
    for (const ProfileRow& r : m_rows)
        sum += r.right;
    return sum;
}

} // namespace sx
