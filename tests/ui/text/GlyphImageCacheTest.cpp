#include "ui/text/GlyphImageCache.h"

#include "ui/text/GlyphFixtures.h"

#include "model/core/Model.h"
#include "model/package/Package.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fixtures;

TEST(GlyphImageCache, KeysAreLowerCaseHex)
{
    EXPECT_EQ(glyphImageKey(0xABC, 0x1F, 24), QStringLiteral("00000abc:0000001f-24"));
    EXPECT_EQ(glyphImageKey(0xFFFFFFFFu, 0, -1), QStringLiteral("ffffffff:00000000--1"));
    for (int size : {0, 7, 10, 123456, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(glyphImageKey(0x12345678u, 0x9ABCDEF0u, size), QString::asprintf("%.8x:%.8x-%d", 0x12345678u, 0x9ABCDEF0u, size))
            << size;
}

TEST(GlyphImageCache, RendersARealGlyphOnceAndReusesIt)
{
    EngineFont font;
    // An "L": a stem and a foot.
    sx::Glyph* l = font.addGlyph("L", {engineRect(100, 0, 200, 700), engineRect(100, 0, 500, 100)}, 600);
    GlyphImageCache cache;
    const double scale = 0.1;  // 100 pixels per em
    GlyphImagePtr first = cache.glyphImage(font.face.get(), l, 100, scale);
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->image.isNull());
    EXPECT_DOUBLE_EQ(first->advance, 60);
    EXPECT_EQ(first->left, 10);
    EXPECT_EQ(first->top, 70);
    EXPECT_EQ(first->size, 100);
    EXPECT_EQ(first->image.width(), 42);   // int(40 + 2)
    EXPECT_EQ(first->image.height(), 72);  // int(70 + 2)

    // Pixels: origin at (-left, top) in the image, y down.
    auto alphaAt = [&](double gx, double gy) {
        return qAlpha(first->image.pixel(int(gx - first->left), int(first->top - gy)));
    };
    EXPECT_EQ(alphaAt(15, 50), 255);    // in the stem
    EXPECT_EQ(alphaAt(40, 5), 255);     // in the foot
    EXPECT_EQ(alphaAt(40, 50), 0);      // beside the stem, above the foot

    EXPECT_EQ(cache.glyphImage(font.face.get(), l, 100, scale), first);  // the same image, not rendered again
    EXPECT_NE(cache.glyphImage(font.face.get(), l, 50, 0.05), first);
    EXPECT_EQ(cache.count(), 2);
}

TEST(GlyphImageCache, GlyphsWithoutInkAndBadArguments)
{
    EngineFont font;
    sx::Glyph* space = font.addGlyph("space", {}, 250);
    GlyphImageCache cache;
    GlyphImagePtr image = cache.glyphImage(font.face.get(), space, 40, 0.04);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->image.isNull());
    EXPECT_DOUBLE_EQ(image->advance, 10);
    EXPECT_DOUBLE_EQ(image->pixelRatio, 1.0);
    EXPECT_FALSE(cache.glyphImage(font.face.get(), space, 40, 0));
    EXPECT_FALSE(cache.glyphImage(nullptr, space, 40, 1));
    EXPECT_FALSE(cache.glyphImage(font.face.get(), nullptr, 40, 1));

    // An outline at infinity is refused rather than allocated.
    sx::Glyph* wild = font.addGlyph("wild", {engineRect(0, 0, std::numeric_limits<double>::infinity(), 10)});
    image = cache.glyphImage(font.face.get(), wild, 40, 0.04);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->image.isNull());
}

TEST(GlyphImageCache, EvictsTheLeastRecentlyUsed)
{
    EngineFont font;
    sx::Glyph* dot = font.addGlyph("dot", {engineRect(0, 0, 10, 10)});
    GlyphImageCache cache;
    GlyphImagePtr oldest = cache.glyphImage(font.face.get(), dot, 0, 0.1);
    GlyphImagePtr second = cache.glyphImage(font.face.get(), dot, 1, 0.1);
    for (int size = 2; size < GlyphImageCache::kMaxCost; ++size)
        cache.glyphImage(font.face.get(), dot, size, 0.1);
    EXPECT_EQ(cache.count(), GlyphImageCache::kMaxCost);
    // Touching the oldest makes the second the least recently used.
    EXPECT_EQ(cache.glyphImage(font.face.get(), dot, 0, 0.1), oldest);
    cache.glyphImage(font.face.get(), dot, GlyphImageCache::kMaxCost, 0.1);
    EXPECT_EQ(cache.count(), GlyphImageCache::kMaxCost);
    const quint32 pkg = quint32(font.face->serial), id = quint32(dot->id);
    EXPECT_TRUE(cache.contains(glyphImageKey(pkg, id, 0)));
    EXPECT_FALSE(cache.contains(glyphImageKey(pkg, id, 1)));
    // A holder keeps its evicted image.
    EXPECT_FALSE(second->image.isNull());
}

TEST(GlyphImageCache, InvalidatesByPackageOrGlyphPrefix)
{
    GlyphImageCache cache;
    EngineFont a, b;
    // Renumber until the second package's id shares the first's leading
    // digits but is not the same.
    while ((b.face->serial >> 4) != (a.face->serial >> 4) || b.face->serial == a.face->serial) {
        if (b.face->serial > a.face->serial + 16)
            GTEST_SKIP() << "serials drifted apart";
        b.face->renumber();
    }
    sx::Glyph* a1 = a.addGlyph("a1", {engineRect(0, 0, 10, 10)});
    sx::Glyph* a2 = a.addGlyph("a2", {engineRect(0, 0, 10, 10)});
    sx::Glyph* b1 = b.addGlyph("b1", {engineRect(0, 0, 10, 10)});
    for (int size : {10, 20}) {
        cache.glyphImage(a.face.get(), a1, size, 0.1);
        cache.glyphImage(a.face.get(), a2, size, 0.1);
        cache.glyphImage(b.face.get(), b1, size, 0.1);
    }
    const quint32 pa = quint32(a.face->serial), pb = quint32(b.face->serial);
    cache.invalidate(pa, quint32(a1->id));
    EXPECT_FALSE(cache.contains(glyphImageKey(pa, quint32(a1->id), 10)));
    EXPECT_FALSE(cache.contains(glyphImageKey(pa, quint32(a1->id), 20)));
    EXPECT_TRUE(cache.contains(glyphImageKey(pa, quint32(a2->id), 10)));
    cache.invalidate(pa, 0);
    EXPECT_EQ(cache.count(), 2);
    EXPECT_TRUE(cache.contains(glyphImageKey(pb, quint32(b1->id), 20)));
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
}

TEST(GlyphImageCache, ApplicationGlyphsAndLiveInstances)
{
    EngineFont font;
    bxPackage package(font.face.get());
    AppGlyph app(font);
    bxLayer body = app.addLayer(QStringLiteral("Body"), 0, 0, 500);
    app.glyph.glyphImpl()->setActiveLayer(body);
    GlyphImageCache cache;

    GlyphImagePtr image = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->image.size(), QSize(27, 27));
    EXPECT_DOUBLE_EQ(image->advance, 25);
    EXPECT_EQ(cache.glyphImage(font.face.get(), app.engine, 50, 0.05), image);

    // A glyph that shows a live instance whose computation reports a change
    // is rendered afresh each time, and the cached image goes.
    const QString key = glyphImageKey(quint32(font.face->serial), quint32(app.engine->id), 50);
    ASSERT_TRUE(cache.contains(key));
    package.packageImpl()->appendMaster(PackageMaster(QStringLiteral("#instance")));
    ASSERT_TRUE(package.setMaster(QStringLiteral("#instance")));
    ASSERT_EQ(package.master(), QStringLiteral("#instance"));
    app.glyph.glyphImpl()->previewState = 2;
    GlyphImagePtr fresh = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    EXPECT_NE(fresh, image);
    EXPECT_FALSE(cache.contains(key));
    EXPECT_NE(cache.glyphImage(font.face.get(), app.engine, 50, 0.05), fresh);

    // Once the instance is no longer current, images are cached again.
    app.glyph.glyphImpl()->previewState = 0;
    GlyphImagePtr cached = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    EXPECT_EQ(cache.glyphImage(font.face.get(), app.engine, 50, 0.05), cached);
}

TEST(GlyphImageCache, LiveInstanceLayerNamesAlsoCount)
{
    EngineFont font;
    AppGlyph app(font);
    bxLayer body = app.addLayer(QStringLiteral("Bold#wght=700"), 0, 0, 500);
    app.glyph.glyphImpl()->setActiveLayer(body);
    app.glyph.glyphImpl()->previewState = 2;
    GlyphImageCache cache;
    GlyphImagePtr one = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    GlyphImagePtr two = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    EXPECT_NE(one, two);
    EXPECT_EQ(cache.count(), 0);

    // A stale instance that cannot be recomputed is dropped: state 0, and
    // the images are cached again.
    app.glyph.glyphImpl()->previewState = 1;
    GlyphImagePtr three = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    EXPECT_EQ(app.glyph.previewState(), 0);
    EXPECT_EQ(cache.glyphImage(font.face.get(), app.engine, 50, 0.05), three);
}

TEST(GlyphImageCache, ALayerTurnedLiveAfterCachingIsNotServedStale)
{
    EngineFont font;
    AppGlyph app(font);
    bxLayer body = app.addLayer(QStringLiteral("Body"), 0, 0, 500);
    bxLayer live = app.addLayer(QStringLiteral("Bold#wght=700"), 0, 0, 500);
    live.setVisible(false);
    app.glyph.glyphImpl()->setActiveLayer(body);
    app.glyph.glyphImpl()->previewState = 2;
    GlyphImageCache cache;
    GlyphImagePtr cached = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cache.glyphImage(font.face.get(), app.engine, 50, 0.05), cached);

    // Showing the live layer sends no notice; the cached image must not be
    // handed out all the same.
    live.setVisible(true);
    const QString key = glyphImageKey(quint32(font.face->serial), quint32(app.engine->id), 50);
    GlyphImagePtr fresh = cache.glyphImage(font.face.get(), app.engine, 50, 0.05);
    EXPECT_NE(fresh, cached);
    EXPECT_FALSE(cache.contains(key));
}

TEST(GlyphImageCache, ServiceLayersFollowTheCacheFlag)
{
    EngineFont font;
    AppGlyph app(font);
    bxLayer body = app.addLayer(QStringLiteral("Body"), 0, 0, 100);
    bxLayer mask = app.addLayer(QStringLiteral("mask"), 400, 0, 100);
    mask.setService(true);
    app.glyph.glyphImpl()->setActiveLayer(body);
    GlyphImageCache cache;
    const int plain = inkedPixels(renderCacheImage(&cache, font.face.get(), app.engine, 100, 0.1)->image);
    cache.showServiceLayers = true;
    const int withMask = inkedPixels(renderCacheImage(&cache, font.face.get(), app.engine, 100, 0.1)->image);
    EXPECT_EQ(plain, 100);
    EXPECT_EQ(withMask, 200);

    // One layer alone.
    GlyphImagePtr layerImage = renderCacheImage(&cache, font.face.get(), app.engine, 100, 0.1, &mask);
    EXPECT_EQ(inkedPixels(layerImage->image), 100);
    EXPECT_EQ(layerImage->left, 40);
}

TEST(GlyphImageCache, TheSharedCacheForgetsChangedGlyphs)
{
    EngineFont font;
    sx::Glyph* a = font.addGlyph("a", {engineRect(0, 0, 10, 10)});
    sx::Glyph* b = font.addGlyph("b", {engineRect(0, 0, 10, 10)});
    GlyphImageCache& cache = GlyphImageCache::instance();
    GlyphImagePtr before = cache.glyphImage(font.face.get(), a, 10, 0.1);
    cache.glyphImage(font.face.get(), b, 10, 0.1);
    ASSERT_EQ(cache.count(), 2);

    bxModel::notifyGlyphUpdate(quint32(a->id));
    EXPECT_EQ(cache.count(), 1);
    EXPECT_NE(cache.glyphImage(font.face.get(), a, 10, 0.1), before);

    bxModel::notifyGlyphUpdate(0);
    EXPECT_EQ(cache.count(), 0);
}
