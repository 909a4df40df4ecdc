#pragma once
// Glyphs built from components for the tests of component walks: a square
// outline, shifts, and fonts whose glyphs use one another many times.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

namespace componenttest {

using sx::Component;
using sx::Contour;
using sx::Glyph;
using sx::Layer;
using sx::Matrix;

inline Contour square(double x, double y, double size)
{
    Contour c;
    c.addNode(sx::Node::Move, sx::Point(x, y));
    c.addNode(sx::Node::On, sx::Point(x + size, y));
    c.addNode(sx::Node::On, sx::Point(x + size, y + size));
    c.addNode(sx::Node::On, sx::Point(x, y + size));
    return c;
}

inline Matrix shift(double dx, double dy = 0)
{
    return Matrix(1, 0, 0, 1, dx, dy);
}

inline Layer& body(Glyph& g)
{
    return g.ensureSarnixData()->ensureBodyLayer();
}

// levels glyphs named f0 ... f(levels-1); each uses the next one `fan`
// times, shifted by 0, 1, 2 ... units; the last one holds a 10-unit square.
// Components sit on the glyph or on its body layer.
struct FanFont {
    std::vector<std::unique_ptr<Glyph>> owned;
    std::vector<Glyph*> all;

    FanFont(int levels, int fan, bool layerComponents)
    {
        for (int i = 0; i < levels; ++i)
            owned.push_back(std::make_unique<Glyph>("f" + std::to_string(i)));
        for (int i = 0; i < levels; ++i) {
            Glyph& g = *owned[i];
            if (i + 1 == levels) {
                g.ensureSarnixData()->addContour(square(0, 0, 10));
                continue;
            }
            for (int k = 0; k < fan; ++k) {
                const Component c("f" + std::to_string(i + 1), shift(k));
                if (layerComponents)
                    body(g).components.push_back(c);
                else
                    g.components.push_back(c);
            }
        }
        for (auto& g : owned)
            all.push_back(g.get());
    }
};


inline double secondsFor(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace componenttest
