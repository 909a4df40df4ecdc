#include "model/core/GuideLine.h"
#include "model/core/MarkerPoint.h"
#include "model/core/Model.h"
#include "model/core/SnapObject.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

TEST(SnapObject, StyleNames)
{
    const struct {
        int style;
        const char* shortName;
        const char* stored;
    } cases[] = {
        {256, "GlyphMask", "GlyphMask"}, {257, "Page", "PageGuideline"},       {258, "Glyph", "GlyphGuideline"},
        {259, "Custom", "CustomFontGuideline"}, {260, "Basic", "BasicFontGuideline"},
        {261, "Shape", "ShapeGuideline"},     {512, "Mask", "SmartMask"},      {513, "Position", "SmartPosition"},
        {514, "Direction", "SmartDirection"}, {515, "Bounds", "SmartBounds"},  {516, "Grid", "SmartGrid"},
        {517, "Stem", "SmartStem"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bxSnapObject::styleName(c.style), QLatin1String(c.shortName));
        EXPECT_EQ(bxSnapObject::styleFromName(QLatin1String(c.shortName)), c.style);
        EXPECT_EQ(bxSnapObject::storedStyleName(c.style), QLatin1String(c.stored));
        EXPECT_EQ(bxSnapObject::styleFromStoredName(QLatin1String(c.stored)), c.style);
    }
    EXPECT_TRUE(bxSnapObject::styleName(300).isEmpty());
    EXPECT_TRUE(bxSnapObject::styleName(0).isEmpty());
    EXPECT_EQ(bxSnapObject::styleFromName(QStringLiteral("Nope")), 0);
}

TEST(SnapObject, Constants)
{
    EXPECT_EQ(bxSnaps::AscLine, 0x12040u);
    EXPECT_EQ(bxSnaps::DscLine, 0x22040u);
    EXPECT_EQ(bxSnaps::NullLine, 0x32040u);
    EXPECT_EQ(bxSnaps::RoleMeasures, 0xC0u);
    EXPECT_EQ(bxSnaps::AnyKeyMarker, bxSnaps::HandMarker | bxSnaps::AutoMarker);
}

TEST(SnapObject, HintAndZoneExcludeEachOther)
{
    const bxGuideLine g = bxGuideLine::create(true, false);
    EXPECT_TRUE(g.isHint());
    g.setZone(false);
    EXPECT_TRUE(g.isHint());
    g.setZone(true);
    EXPECT_TRUE(g.isZone());
    EXPECT_FALSE(g.isHint());
    g.setHint(true);
    EXPECT_FALSE(g.isZone());
}

TEST(SnapObject, FlagsAndVersion)
{
    bxChangesController::instance()->flushChanges();
    const bxGuideLine g = bxGuideLine::create(0.0, QPointF(), 0x40 | 0x1000);
    bxChangesController::instance()->flushChanges();
    const int version = g.markersStructVersion();
    g.setSnapFlagValue(0x40, false);
    EXPECT_EQ(g.snapFlags(), 0x1080u);
    EXPECT_EQ(g.markersStructVersion(), version + 1);
    EXPECT_FALSE(g.isChanged());
    g.setSnapFlag(bxSnaps::RoleOrdinates, bxSnaps::Vertical);
    EXPECT_EQ(g.snapFlag(bxSnaps::RoleOrdinates), 0x4000u);
    EXPECT_TRUE(g.isChanged());
    EXPECT_EQ(g.markersStructVersion(), version + 2);
}

TEST(SnapObject, LinkedElementsAndHost)
{
    const bxGuideLine g = bxGuideLine::create(false, false);
    const bxObject a(new ObjectImpl);
    g.addLinkedElement(a);
    EXPECT_FALSE(g.removeLinkedElement(bxObject(new ObjectImpl)));
    EXPECT_EQ(g.linkedElements().size(), 1);
    EXPECT_TRUE(g.removeLinkedElement(a));

    {
        bxObject host(new ObjectImpl);
        g.setHost(host);
        EXPECT_EQ(g.host(), host);
    }
    // The host went away: the guide does not follow a dead pointer.
    EXPECT_TRUE(g.host().isNull());
}

TEST(SnapObject, PreparesLinkedElementsAndData)
{
    const bxGuideLine g = bxGuideLine::create(false, false);
    const bxShape shape = bxShape::create();
    const bxShape gone = bxShape::create();
    g.addLinkedElement(shape);
    g.addLinkedElement(shape.shapeData());
    g.addLinkedElement(bxObject(new ObjectImpl));  // neither element nor data
    g.addLinkedElement(gone);
    bxShape(gone).release();
    QList<bxObject> prepared;
    g.prepareLinkedElements(prepared);
    ASSERT_EQ(prepared.size(), 2);
    EXPECT_EQ(prepared[0], shape);
    EXPECT_EQ(prepared[1], shape.shapeData());
    g.resetLinkedElements();
}

TEST(SnapObject, XmlCommonFields)
{
    StorageInfo storage;
    XMLWriterHelper doc;
    const bxGuideLine g = bxGuideLine::create(false, true);
    g.setStyle(300);
    XmlNode e = doc.createElement(QStringLiteral("guide"));
    g.impl()->writeXml(e, doc, storage);
    EXPECT_FALSE(e->attributes.contains("snap_style"));
    EXPECT_TRUE(e->attributes.contains("zone_guideline=\"true\""));

    QDomDocument dom;
    dom.setContent(QStringLiteral("<guide hint_guideline=\"false\" snap_style=\"CustomFontGuideline\"/>"));
    const bxGuideLine back = bxGuideLine::create(false, false);
    ASSERT_TRUE(back.impl()->readXml(dom.documentElement(), storage));
    EXPECT_EQ(back.style(), 259);
    EXPECT_TRUE(back.isHint());  // presence counts, not the value
    dom.setContent(QStringLiteral("<guide/>"));
    back.impl()->readXml(dom.documentElement(), storage);
    EXPECT_EQ(back.style(), 0);
}

TEST(SnapObject, LegacyPackedMarks)
{
    StorageInfo storage;
    // One integer, 0x1023, in the stream's variable-length form.
    LegacyBlockReader r(QByteArray::fromHex("502310"), &storage);
    bool ok = false;
    const bxGuideLine g(bxModel::createObject(GuideLineImpl::Kind, ok));
    ASSERT_TRUE(g.snapImpl()->SnapObjectImpl::readBin(r));
    EXPECT_EQ(g.style(), 258);
    EXPECT_TRUE(g.isHint());
    EXPECT_TRUE(g.isZone());
}

TEST(MarkerPoint, Editing)
{
    const bxMarkerPoint locked = bxMarkerPoint::create(7, MarkerPointImpl::Locked);
    locked.setPosition(12);
    EXPECT_EQ(locked.position(), 7);

    const bxMarkerPoint m = bxMarkerPoint::create(0, 0x22);
    m.setMarkerFlag(16, 16);
    EXPECT_EQ(m.markerFlags(), 0x32u);
    EXPECT_TRUE(m.isStem());
    m.setMarkerFlag(0x30, 0);
    EXPECT_EQ(m.markerFlags(), 0x02u);
    EXPECT_EQ(bxMarkerPoint::create().key(), bxSnaps::HandMarker);
    EXPECT_FALSE(m.isSelected());
}

TEST(MarkerPoint, BlockForm)
{
    initBlockTags();
    const struct {
        double position;
        uint flags;
        int key;
        int bytesHandOnly;  // 1: only the hand tag is written
    } cases[] = {{0, 0, bxSnaps::HandMarker, 1}, {12.5, 16, bxSnaps::AutoMarker, 0}, {-3, 0, bxSnaps::HandMarker, 0}};
    for (const auto& c : cases) {
        const bxMarkerPoint m = bxMarkerPoint::create(c.position, c.flags, c.key);
        QByteArray bytes;
        {
            StorageInfo storage(StorageInfo::ModePackage);
            BlockWriterTQC w(&bytes, &storage);
            m.impl()->write(w);
        }
        if (c.bytesHandOnly) {
            StorageInfo storage(StorageInfo::ModePackage);
            BlockReaderTQC r(bytes, &storage);
            int tag = 0;
            ASSERT_TRUE(r.nextTag(tag));
            EXPECT_EQ(tag, -307);
            bool on = false;
            r.readBool(on);
            EXPECT_FALSE(r.nextTag(tag));
        }
        StorageInfo storage(StorageInfo::ModePackage);
        BlockReaderTQC r(bytes, &storage);
        bool ok = false;
        const bxMarkerPoint back(bxModel::createObject(53, ok));
        ASSERT_TRUE(back.impl()->read(r));
        EXPECT_EQ(back.position(), c.position);
        EXPECT_EQ(back.markerFlags(), c.flags);
        // A marker stored without a key tag reads back as an automatic one.
        EXPECT_EQ(back.key(), c.key);
    }
}

} // namespace
