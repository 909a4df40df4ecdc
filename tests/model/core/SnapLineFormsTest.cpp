#include "model/core/GuideLine.h"
#include "model/core/Model.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/support/BlockRoundTrip.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class SnapLineForms : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
};

QByteArray binary(const bxGuideLine& g)
{
    return blocktest::binary(g);
}

bxGuideLine fromBinary(const QByteArray& bytes)
{
    return bxGuideLine(blocktest::fromBinary(bytes, GuideLineImpl::Kind));
}

bxGuideLine jsonRoundTrip(const bxGuideLine& g, QString* out = nullptr)
{
    return bxGuideLine(blocktest::jsonRoundTrip(g, out));
}

QDomElement xml(const bxGuideLine& g, QDomDocument& dom, QString* attributes = nullptr)
{
    StorageInfo storage;
    XMLWriterHelper doc;
    XmlNode e = doc.createElement(QStringLiteral("guide"));
    g.impl()->writeXml(e, doc, storage);
    doc.addTopLevel(e);
    if (attributes)
        *attributes = e->attributes;
    EXPECT_TRUE(dom.setContent(doc.toXml()));
    return dom.documentElement();
}

bxGuideLine fromXml(const QDomElement& element)
{
    StorageInfo storage;
    bool ok = false;
    bxGuideLine back(bxModel::createObject(GuideLineImpl::Kind, ok));
    EXPECT_TRUE(back.impl()->readXml(element, storage));
    return back;
}

// A guide with every part set.
bxGuideLine fullGuide()
{
    bxGuideLine g = bxGuideLine::create(QPointF(0, 120), QPointF(300, 120), bxSnaps::Horizontal | bxSnaps::Coordinate,
                                        gsCustomFontGuideline);
    g.setName(QStringLiteral("xh"));
    g.setZone(true);
    g.setColor(QColor(10, 20, 30, 128));
    g.addTag(QStringLiteral("metric"));
    g.lineImpl()->addMarker(bxMarkerPoint::create(40, 16));
    g.lineImpl()->setExtPosition(15, false);
    g.setExpression(QStringLiteral("xheight+5"));
    return g;
}

void expectSameGuide(const bxGuideLine& back, const bxGuideLine& g)
{
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(back.name(), g.name());
    EXPECT_EQ(back.style(), g.style());
    EXPECT_EQ(back.isZone(), g.isZone());
    EXPECT_EQ(back.isHint(), g.isHint());
    EXPECT_EQ(back.snapFlags(), g.snapFlags());
    EXPECT_EQ(back.centerPoint(), g.centerPoint());
    EXPECT_EQ(back.vectorPoint(), g.vectorPoint());
    EXPECT_EQ(back.color(), g.color());
    EXPECT_EQ(back.tags(), g.tags());
    EXPECT_EQ(back.expression(), g.expression());
    EXPECT_DOUBLE_EQ(back.extPosition(), g.extPosition());
    ASSERT_EQ(back.markers().size(), 1);
    EXPECT_EQ(back.markers()[0].position(), 40);
    EXPECT_TRUE(back.markers()[0].isStem());
}

TEST_F(SnapLineForms, EveryFormKeepsEverything)
{
    const bxGuideLine g = fullGuide();
    expectSameGuide(fromBinary(binary(g)), g);
    expectSameGuide(jsonRoundTrip(g), g);
    QDomDocument dom;
    expectSameGuide(fromXml(xml(g, dom)), g);
}

TEST_F(SnapLineForms, JsonKeepsHintsZonesAndMetricKinds)
{
    const bxGuideLine asc = bxGuideLine::create(QPointF(0, 750), QPointF(100, 750), bxSnaps::AscLine, gsBasicFontGuideline);
    bxGuideLine hint = bxGuideLine::create(QPointF(30, 0), QPointF(30, 100), bxSnaps::Vertical, gsGlyphGuideline);
    hint.setHint(true);
    for (const bxGuideLine& g : {asc, hint}) {
        const bxGuideLine back = jsonRoundTrip(g);
        EXPECT_EQ(back.snapFlags(), g.snapFlags());
        EXPECT_EQ(back.isHint(), g.isHint());
        EXPECT_EQ(back.style(), g.style());
        EXPECT_EQ(back.centerPoint(), g.centerPoint());
    }
}

TEST_F(SnapLineForms, JsonHorizontalGuideByItsPosition)
{
    const bxGuideLine g = bxGuideLine::create(QPointF(0, 120), QPointF(100, 120), bxSnaps::Horizontal, gsGlyphGuideline);
    QString text;
    const bxGuideLine back = jsonRoundTrip(g, &text);
    EXPECT_TRUE(text.contains(QLatin1String("\"horizontal\":true"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("\"position\":120"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("\"style\""))) << text.toStdString();  // "Glyph" is the default
    EXPECT_EQ(back.centerPoint(), QPointF(0, 120));
    EXPECT_EQ(back.lineImpl()->angle, 0);
    EXPECT_TRUE(back.isHorizontal());
}

TEST_F(SnapLineForms, BinaryFieldOrder)
{
    const QByteArray bytes = binary(fullGuide());
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    QList<int> tags;
    int tag = 0;
    while (r.nextTag(tag)) {
        tags << tag;
        switch (tag) {
        case -7:
        case -41: {
            QString s;
            r.readUtf8String(s);
            break;
        }
        case -13:
        case -26: {
            quint32 v = 0;
            r.readUInt(v);
            break;
        }
        case -24:
        case -302:
        case -25: {
            double d = 0;
            r.readDouble(d);
            break;
        }
        case -27: {
            QPointF p;
            r.readPoint(p);
            break;
        }
        case -9: {
            QColor c;
            r.readColor(c);
            break;
        }
        case 40:
            r.readObject();
            break;
        case 1012:
            r.enterArray();
            while (r.nextTag(tag)) {
                QString s;
                r.readUtf8String(s);
            }
            r.leaveArray();
            break;
        default:
            FAIL() << "unexpected tag " << tag;
        }
    }
    // No angle (0): -24 is left out.
    EXPECT_EQ(tags, (QList<int>{-7, -13, -26, -27, -302, -41, 40, -25, -9, 1012}));
}

TEST_F(SnapLineForms, ReadDefaultsAndTransparentColour)
{
    const bxGuideLine empty = fromBinary(QByteArray());
    EXPECT_EQ(empty.style(), 258);
    EXPECT_EQ(empty.snapFlags(), 0x1000u);

    const bxGuideLine plain = bxGuideLine::create(QPointF(0, 10), QPointF(100, 10), bxSnaps::Horizontal);
    QString text;
    jsonRoundTrip(plain, &text);
    EXPECT_FALSE(text.contains(QLatin1String("color"))) << text.toStdString();
    EXPECT_EQ(fromBinary(binary(plain)).color().alpha(), 0);
    QDomDocument dom;
    QString attributes;
    const bxGuideLine back = fromXml(xml(plain, dom, &attributes));
    EXPECT_FALSE(attributes.contains(QLatin1String("color")));
    EXPECT_EQ(back.color().alpha(), 0);
}

TEST_F(SnapLineForms, XmlAttributes)
{
    const bxGuideLine g = bxGuideLine::create(QPointF(0, 300), QPointF(100, 300), bxSnaps::Horizontal, gsGlyphGuideline);
    QDomDocument dom;
    QString attributes;
    const bxGuideLine back = fromXml(xml(g, dom, &attributes));
    EXPECT_TRUE(attributes.contains(QLatin1String(" horz=\"1\"")));
    EXPECT_TRUE(attributes.contains(QLatin1String("snap_style=\"GlyphGuideline\"")));
    EXPECT_FALSE(attributes.contains(QLatin1String("vert")));
    EXPECT_TRUE(back.isHorizontal());
    EXPECT_EQ(back.centerPoint(), QPointF(0, 300));

    // Missing sizes of the constraints read as 1; flags count by presence.
    dom.setContent(QStringLiteral("<guide vert=\"0\" measurement=\"x\" constr_x=\"5\"/>"));
    const bxGuideLine read = fromXml(dom.documentElement());
    EXPECT_EQ(read.constraints(), QRectF(5, 0, 1, 1));
    EXPECT_EQ(read.snapFlags(), 0x4000u | 0x62040u);
}

TEST_F(SnapLineForms, TruncatedBlockIsRefused)
{
    QByteArray bytes = binary(fullGuide());
    bytes.chop(bytes.size() / 2);
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    bool ok = false;
    const bxGuideLine back(bxModel::createObject(GuideLineImpl::Kind, ok));
    try {
        back.impl()->read(r);
    } catch (...) {
    }
    // Whatever was read, the line keeps live nodes.
    EXPECT_TRUE(back.center().isValid());
    EXPECT_TRUE(back.vector().isValid());
}

} // namespace

namespace {

QByteArray seed(const char* name)
{
    QFile f(QStringLiteral(BRAXEL_SOURCE_DIR "/fuzz/corpus/model_guides/%1.bin").arg(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().mid(1);  // the first byte picks the fuzz target's reader
}

// The fuzz seeds are hand-made streams: they must read as what they say.
TEST_F(SnapLineForms, FuzzSeedsRead)
{
    const bxGuideLine guide = fromBinary(seed("guide"));
    EXPECT_EQ(guide.name(), QStringLiteral("xh"));
    EXPECT_TRUE(guide.isHint());
    EXPECT_EQ(guide.style(), 258);
    EXPECT_TRUE(guide.isHorizontal());
    EXPECT_EQ(guide.centerPoint(), QPointF(0, 500));
    EXPECT_EQ(guide.vectorPoint(), QPointF(100, 500));
    EXPECT_EQ(guide.expression(), QStringLiteral("cap-200"));
    EXPECT_DOUBLE_EQ(guide.extPosition(), 12);

    StorageInfo storage;
    LegacyBlockReader legacy(seed("legacy_guide"), &storage);
    bool ok = false;
    const bxGuideLine old(bxModel::createObject(GuideLineImpl::Kind, ok));
    ASSERT_TRUE(old.impl()->readBin(legacy));
    EXPECT_EQ(old.name(), QStringLiteral("base"));
    EXPECT_EQ(old.style(), 258);
    EXPECT_EQ(old.snapFlags(), 0x2080u);

    const bxMarkerPoint marker(blocktest::fromBinary(seed("marker"), MarkerPointImpl::Kind));
    EXPECT_EQ(marker.position(), 40);
    EXPECT_TRUE(marker.isStem());
    EXPECT_EQ(marker.key(), bxSnaps::HandMarker);
}

} // namespace
