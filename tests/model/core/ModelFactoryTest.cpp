#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"
#include "model/glyph/Glyph.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ModelKinds, NamesAliasesAndUnknownKinds)
{
    EXPECT_EQ(bxModel::typeToStr(65536), "Surface");
    EXPECT_EQ(bxModel::typeToStr(12), "undef: 12");
    EXPECT_EQ(bxModel::typeToStr(49), "undef: 49");   // stickers have no name
    EXPECT_EQ(bxModel::typeToStr(187), "undef: 187");

    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"ShapeData", 60}, {"ElementData", 60}, {"Shape", 59}, {"Element", 59},
        {"SmartAngleShapeBuilder", 79}, {"BuilderSmartCorner", 79}, {"ShapeItem", 1022},
        {"ElementItem", 1022}, {"ShapeInfo", 182}, {"AutoShapeControl", 1036},
        {"ObjectsList", -11}, {"Surface", 65536},
        // never read back by name
        {"Graph", -1}, {"Edge", -1}, {"Vertex", -1}, {"Producer", -1},
        // names are exact
        {"shapedata", -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bxModel::strToType(QString::fromLatin1(c.name), -1), c.kind) << c.name;
    EXPECT_EQ(bxModel::strToType("Graph", 7), 7);
}

TEST(ModelFactory, KindsWithoutCreatorGiveTheNullObject)
{
    bool ok = true;
    EXPECT_TRUE(bxModel::createObject(76, ok).isNull());  // named, but never made
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(bxModel::createObject(12, ok).isNull());
    EXPECT_FALSE(ok);
}

// Kinds register themselves from static initialisers; a kind whose
// registration is dropped (or whose file stops being linked) would make every
// file holding such an object unreadable. Each kind listed here is one the
// factory must create and whose implementation exists.
TEST(ModelFactory, EveryBuiltKindRegistersItself)
{
    const int kinds[] = {
        1,    // Transform
        6,    // State
        16,   // Objects
        17,   // Point
        21,   // Node
        27,   // Pin
        47,   // Contour
        51,   // GuideLine
        53,   // MarkerPoint
        59,   // Element (shape)
        60,   // ElementData (shape data)
        61,   // Layer
        62,   // Glyph
        80,   // BuilderGroup
        84,   // Expression
        85,   // BuilderComposite
        180,  // NodeInfo
        181,  // ContourInfo
        182,  // ElementInfo
        187,  // node-to-guide-line anchor
        210,  // ParameterDouble
        211,  // ParameterPoint
        212,  // PropProcessorLayer
        213,  // PropProcessorGlyph
        214,  // PropProcessorPackage
    };
    for (int kind : kinds) {
        bool ok = false;
        const bxObject made = bxModel::createObject(kind, ok);
        EXPECT_TRUE(ok) << kind;
        ASSERT_TRUE(made.isValid()) << kind;
        EXPECT_EQ(made.type(), kind);
        EXPECT_EQ(made.refCnt(), 1) << kind;
    }
}

TEST(ModelFactory, EachCallMakesAFreshObject)
{
    bool ok1 = false, ok2 = false;
    const bxObject a = bxModel::createObject(6, ok1);
    const bxObject b = bxModel::createObject(6, ok2);
    ASSERT_TRUE(ok1 && ok2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.refCnt(), 1);
}

class GlyphNotices : public ::testing::Test {
protected:
    GlyphNotices()
        : one(bxModel::instance(), &bxModel::sxGlyphChanged)
        , many(bxModel::instance(), &bxModel::sxGlyphsChanged)
    {
    }
    // Waits past the coalescing delay.
    void settle() { QTest::qWait(bxModel::GlyphNoticeDelayMs * 3); }

    QSignalSpy one;
    QSignalSpy many;
};

TEST_F(GlyphNotices, BurstGivesOneSetOfDistinctIds)
{
    bxModel::notifyGlyphChanged(5);
    bxModel::notifyGlyphChanged(7);
    bxModel::notifyGlyphChanged(5);
    EXPECT_EQ(many.count(), 0);  // nothing before the delay
    settle();
    ASSERT_EQ(many.count(), 1);
    EXPECT_EQ(one.count(), 0);
    EXPECT_EQ(many.at(0).at(0).value<QSet<uint32_t>>(), (QSet<uint32_t>{5, 7}));
}

TEST_F(GlyphNotices, SingleIdAllGlyphsAndLargeBatches)
{
    bxModel::notifyGlyphChanged(5);
    settle();
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one.at(0).at(0).value<unsigned long>(), 5ul);

    bxModel::notifyGlyphChanged(0);  // at once, without the queue
    ASSERT_EQ(one.count(), 2);
    EXPECT_EQ(one.at(1).at(0).value<unsigned long>(), 0ul);

    for (quint32 id = 1; id <= 65; ++id)
        bxModel::notifyGlyphChanged(id);
    settle();
    ASSERT_EQ(one.count(), 3);
    EXPECT_EQ(one.at(2).at(0).value<unsigned long>(), 0ul);

    for (quint32 id = 1; id <= 64; ++id)
        bxModel::notifyGlyphChanged(id);
    settle();
    ASSERT_EQ(many.count(), 1);
    EXPECT_EQ(many.at(0).at(0).value<QSet<uint32_t>>().size(), 64);

    bxModel::notifyGlyphUpdate(9);
    ASSERT_EQ(one.count(), 4);
    EXPECT_EQ(one.at(3).at(0).value<unsigned long>(), 9ul);
}

TEST_F(GlyphNotices, ReportsRestartTheQuietPeriodAndAllGlyphsLeavesTheQueue)
{
    // A stream of reports closer than the delay postpones the notice.
    for (int i = 0; i < 4; ++i) {
        bxModel::notifyGlyphChanged(5);
        QTest::qWait(bxModel::GlyphNoticeDelayMs / 2);
    }
    EXPECT_EQ(one.count(), 0);
    bxModel::notifyGlyphChanged(7);
    bxModel::notifyGlyphChanged(0);  // heard at once; 5 and 7 stay queued
    ASSERT_EQ(one.count(), 1);
    settle();
    ASSERT_EQ(many.count(), 1);
    EXPECT_EQ(many.at(0).at(0).value<QSet<uint32_t>>(), (QSet<uint32_t>{5, 7}));

    // The queue emptied by other code before the delay: an empty set.
    bxModel::notifyGlyphChanged(8);
    bxGlyph::updateSxGlyph(11);
    EXPECT_EQ(bxGlyph::updatedSxGlyphs(), (QSet<quint32>{8, 11}));
    bxGlyph::clearUpdateSxGlyphs();
    settle();
    ASSERT_EQ(many.count(), 2);
    EXPECT_TRUE(many.at(1).at(0).value<QSet<uint32_t>>().isEmpty());
}

TEST_F(GlyphNotices, IdsQueuedByAListenerGetTheirOwnNotice)
{
    bool requeued = false;
    const auto connection = QObject::connect(bxModel::instance(), &bxModel::sxGlyphsChanged, [&]() {
        if (!requeued) {
            requeued = true;
            bxModel::notifyGlyphChanged(9);
        }
    });
    bxModel::notifyGlyphChanged(3);
    bxModel::notifyGlyphChanged(4);
    settle();
    settle();
    QObject::disconnect(connection);
    ASSERT_EQ(many.count(), 1);
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one.at(0).at(0).value<unsigned long>(), 9ul);
}

TEST(ModelNotices, ObjectRemovedCarriesTheObject)
{
    QList<ObjectImpl*> heard;
    const auto connection = QObject::connect(bxModel::instance(), &bxModel::objectRemoved,
                                             [&](const bxObject& o) { heard.append(o.impl()); });
    bxObject object(new ObjectImpl);
    bxModel::notifyObjectRemoved(object);
    QObject::disconnect(connection);
    EXPECT_EQ(heard, QList<ObjectImpl*>{object.impl()});
}

TEST(ModelNotices, MetaObjectKeepsItsScriptingOrder)
{
    const QMetaObject* meta = bxModel::instance()->metaObject();
    const int first = QObject::staticMetaObject.methodCount();
    const QStringList expected{"sxGlyphChanged(ulong)",           "sxGlyphsChanged(QSet<uint32_t>)",
                               "objectRemoved(bxObject)",         "canvasStructureChanged(bxObject)",
                               "canvasStructureChanged()",        "_notify_glyph_changed()"};
    ASSERT_EQ(meta->methodCount() - first, expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(QString::fromLatin1(meta->method(first + i).methodSignature()), expected.at(i)) << i;
    EXPECT_EQ(meta->method(first).parameterNames().value(0), QByteArray("sx_glyphId"));
    EXPECT_EQ(meta->method(first + 5).methodType(), QMetaMethod::Slot);
}

} // namespace
