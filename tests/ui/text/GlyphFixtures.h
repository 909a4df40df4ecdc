#pragma once

// Small engine fonts and application glyphs for the glyph painting tests.

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/OndrelData.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeTestSupport.h"

#include <QImage>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace fixtures {

// A closed (or open) engine contour through the points: the first a Move,
// the others on-curve.
inline sx::Contour engineContour(std::initializer_list<std::pair<double, double>> points, bool open = false)
{
    sx::Contour c;
    c.open = open;
    bool first = true;
    for (const auto& p : points) {
        c.nodes.emplace_back(first ? sx::Node::Move : sx::Node::On, sx::Point{p.first, p.second});
        first = false;
    }
    return c;
}

inline sx::Contour engineRect(double x0, double y0, double x1, double y1)
{
    return engineContour({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// An engine font of 1000 units per em and its face. Glyphs added with
// addGlyph belong to the font.
struct EngineFont {
    EngineFont()
    {
        style->metrics.upm = 1000;
        face = std::make_unique<sx::FontFace>(style.get(), font.get());
        // Serial 0 names no package.
        if (face->serial == 0)
            face->renumber();
    }

    // A glyph with a "Body" layer holding one shape of the contours.
    sx::Glyph* addGlyph(const std::string& name, std::initializer_list<sx::Contour> contours, double width = 500)
    {
        auto* g = new sx::Glyph(name);
        g->width = width;
        sx::Layer& body = g->ensureSarnixData()->ensureLayer("Body");
        body.hasWidth = true;
        body.width = width;
        if (contours.size()) {
            sx::Shape shape;
            for (const sx::Contour& c : contours)
                shape.addContour(c);
            body.shapes.push_back(shape);
        }
        font->addGlyph(g);
        font->invalidateGlyphIndex();
        return g;
    }

    sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style);
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font);
    std::unique_ptr<sx::FontFace> face;
};

// An application glyph with layers of squares, bound to an engine glyph of
// the font that carries it (its data loaded, so painters take its layers).
struct AppGlyph {
    explicit AppGlyph(EngineFont& font, const QString& name = QStringLiteral("A"))
        : glyph(bxGlyph::create(name))
    {
        GlyphImpl* g = glyph.glyphImpl();
        g->setSxPackage(font.face.get());
        g->registerSxGlyph();
        engine = g->sxGlyphPtr();
        engine->setName(name.toStdString());
        engine->retain();
        font.font->addGlyph(engine);
        font.font->invalidateGlyphIndex();
        attachOndrelData(engine, font.face.get());
    }
    ~AppGlyph() { glyph.release(); }

    // A layer named so, holding a square of the size at (x, y).
    bxLayer addLayer(const QString& name, double x, double y, double size)
    {
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(name);
        bxShape shape = bxShape::create();
        shape.addContour(square(x, y, size));
        shape.setBrush(QBrush(Qt::black));
        shape.setPen(QPen(Qt::NoPen));
        layer.layerImpl()->addShape(shape);
        layer.setAdvanceWidth(500);
        glyph.glyphImpl()->addLayer(layer, false, false, false);
        return layer;
    }

    bxGlyph glyph;
    sx::Glyph* engine = nullptr;
};

// The number of pixels whose alpha is above the threshold.
inline int inkedPixels(const QImage& image, int threshold = 128)
{
    int n = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            n += qAlpha(argb.pixel(x, y)) > threshold;
    return n;
}

} // namespace fixtures
