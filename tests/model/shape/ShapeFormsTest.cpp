#include "ShapeFormsSupport.h"
#include "ShapeTestSupport.h"

#include "model/builders/CompositeBuilders.h"
#include "model/core/GuideLine.h"
#include "model/core/PinPoint.h"
#include "model/formats/BlockTags.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/ChangesController.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace formstest;

namespace {

constexpr int TagLayer = 12;
constexpr int TagElementData = 14;
constexpr int TagElement = 13;

void flush()
{
    bxChangesController::instance()->flushChanges();
}

// A layer with two shapes that show one data, plus a third of its own.
struct SharedLayer {
    Releaser keep;
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxShape a, b, c;
    SharedLayer()
    {
        a = keep(bxShape::create());
        a.addContour(square(0, 0, 10));
        b = keep(bxShape::create(a.shapeData()));
        b.shapeImpl()->setMatrix(QTransform::fromTranslate(50, 0));
        c = keep(bxShape::create());
        c.addContour(square(5, 5, 20));
        for (const bxShape& s : {a, b, c})
            keep(layer.layerImpl()->addShape(s));
    }
    ~SharedLayer() { layer.release(); }
};

void expectShared(const bxLayer& back)
{
    ASSERT_TRUE(back.layerImpl());
    const QList<bxShape> shapes = back.layerImpl()->shapes();
    ASSERT_EQ(shapes.size(), 3);
    EXPECT_EQ(shapes[0].shapeData(), shapes[1].shapeData());
    EXPECT_NE(shapes[0].shapeData(), shapes[2].shapeData());
    EXPECT_EQ(shapes[0].shapeData().dataImpl()->referenceCount(), 2);
    EXPECT_EQ(shapes[1].transform(), QTransform::fromTranslate(50, 0));
    EXPECT_EQ(shapes[2].shapeData().contours().first().boundingBox(), QRectF(5, 5, 20, 20));
    for (const bxShape& s : shapes)
        EXPECT_EQ(s.shapeImpl()->parent, bxObject(back));
}

} // namespace

TEST(ShapeForms, SharedDataReadsBackSharedInEveryForm)
{
    SharedLayer f;
    bxLayer binary(readBinary(writeBinary(f.layer, TagLayer)));
    expectShared(binary);
    bxLayer json(readJson(writeJson(f.layer, TagLayer)));
    expectShared(json);
    bxLayer xml(readXml(writeXml(f.layer, QStringLiteral("layer"), {f.a.shapeData()}), LayerImpl::Kind));
    expectShared(xml);
    for (bxLayer* l : {&binary, &json, &xml})
        l->release();
}

TEST(ShapeForms, ShapeFieldsRoundTrip)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    ShapeImpl* s = shape.shapeImpl();
    s->setName(QStringLiteral("stem"));
    s->setMatrix(QTransform(0.7071067811865476, 0.7071067811865476, -0.7071067811865476, 0.7071067811865476, 3, 4));
    s->opacity = 0;
    s->contentLocked = true;
    s->active = true;
    s->excluded = true;
    s->strokePen = QPen(QColor(10, 20, 30, 40), 2.5, Qt::DashLine);
    s->fillBrush = QBrush(QColor(200, 0, 0, 128), Qt::Dense4Pattern);

    const auto check = [&](const bxShape& back, const char* form) {
        ShapeImpl* r = back.shapeImpl();
        ASSERT_TRUE(r) << form;
        EXPECT_EQ(r->name(), QStringLiteral("stem")) << form;
        // The block forms keep their own precision; the XML form is exact.
        const QTransform m = r->matrix();
        if (QLatin1String(form) == QLatin1String("xml"))
            EXPECT_EQ(m, s->matrix()) << form;
        EXPECT_NEAR(m.m11(), s->matrix().m11(), 0.005) << form;
        EXPECT_NEAR(m.m21(), s->matrix().m21(), 0.005) << form;
        EXPECT_EQ(m.dx(), 3) << form;
        EXPECT_EQ(r->opacity, 0) << form;
        EXPECT_TRUE(r->contentLocked) << form;
        EXPECT_TRUE(r->active) << form;
        EXPECT_TRUE(r->excluded) << form;
        EXPECT_EQ(r->strokePen.color(), s->strokePen.color()) << form;
        EXPECT_EQ(r->strokePen.widthF(), 2.5) << form;
        EXPECT_EQ(r->strokePen.style(), Qt::DashLine) << form;
        EXPECT_EQ(r->fillBrush.color(), s->fillBrush.color()) << form;
        EXPECT_EQ(r->fillBrush.style(), Qt::Dense4Pattern) << form;
        EXPECT_EQ(back.shapeData().contours().size(), 1) << form;
        EXPECT_TRUE(r->loaded) << form;
    };
    bxShape binary(readBinary(writeBinary(shape, TagElement)));
    check(binary, "binary");
    bxShape json(readJson(writeJson(shape, TagElement)));
    check(json, "json");
    bxShape xml(readXml(writeXml(shape, QStringLiteral("shape")), kShapeKind));
    check(xml, "xml");
    for (bxShape* r : {&binary, &json, &xml})
        keep(*r);
}

TEST(ShapeForms, ShapeDefaultsWriteLittleAndReadBackAsDefaults)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    const QString json = writeJson(shape, TagElement);
    for (const char* absent : {"opacity", "locked", "active", "excluded", "transform", "pen"})
        EXPECT_FALSE(json.contains(QLatin1String(absent))) << absent;
    // A read into a changed shape puts the defaults back.
    bxShape target = keep(bxShape::create());
    ShapeImpl* t = target.shapeImpl();
    t->opacity = 0.5;
    t->contentLocked = t->excluded = true;
    t->setMatrix(QTransform::fromScale(2, 2));
    StorageInfo storage(StorageInfo::ModePackage);
    QByteArray fields;
    {
        BlockWriterTQC w(&fields, &storage);
        shape.shapeImpl()->write(w);
    }
    BlockReaderTQC r(fields, &storage);
    ASSERT_TRUE(t->read(r));
    EXPECT_EQ(t->opacity, 1.0);
    EXPECT_FALSE(t->contentLocked);
    EXPECT_FALSE(t->excluded);
    EXPECT_TRUE(t->matrix().isIdentity());
    EXPECT_EQ(t->strokePen.style(), Qt::NoPen);
}

TEST(ShapeForms, DataContentGuidesPinsAndBuilder)
{
    Releaser keep;
    bxShape group = keep(bxShape::create());
    group.setShapeBuilder(bxGroupShapesBuilder());
    bxShape m1 = keep(bxShape::create());
    m1.addContour(square(0, 0, 10));
    bxShape m2 = keep(bxShape::create(m1.shapeData()));
    ShapeDataImpl* d = group.dataImpl();
    d->addInclude(m1);
    d->addInclude(m2);
    d->setName(QStringLiteral("bowl"));
    d->note = QStringLiteral("check");
    d->addGuideline(bxGuideLine::create(QLineF(0, 0, 0, 100)));
    // A guide without its second node is not stored, and the array says so.
    bxGuideLine broken = bxGuideLine::create(QLineF(0, 0, 100, 0));
    d->addGuideline(broken);
    bxPinPoint pin = bxPinPoint::create(QPointF(3, 4));
    pin.setName(QStringLiteral("top"));
    d->addPinPoint(pin);
    flush();
    broken.guideImpl()->vectorNode = bxNode();

    for (int form = 0; form < 3; ++form) {
        bxShape back;
        if (form == 0)
            back = bxShape(readBinary(writeBinary(group, TagElement)));
        else if (form == 1)
            back = bxShape(readJson(writeJson(group, TagElement)));
        else
            back = bxShape(readXml(writeXml(group, QStringLiteral("shape"), {m1.shapeData()}), kShapeKind));
        keep(back);
        const ShapeDataImpl* r = back.dataImpl();
        ASSERT_TRUE(r) << form;
        EXPECT_EQ(r->name(), QStringLiteral("bowl")) << form;
        if (form < 2)
            EXPECT_EQ(r->note, QStringLiteral("check")) << form;
        EXPECT_EQ(r->builder.type(), 80) << form;
        const QList<bxShape> members = r->includesList();
        ASSERT_EQ(members.size(), 2) << form;
        EXPECT_EQ(members[0].shapeData(), members[1].shapeData()) << form;
        EXPECT_EQ(members[0].shapeImpl()->parent, bxObject(back.shapeData())) << form;
        ASSERT_EQ(r->guides.size(), form < 2 ? 1 : 2) << form;
        EXPECT_EQ(r->guides.first().guideImpl()->host(), bxObject(back.shapeData())) << form;
        ASSERT_EQ(r->pinPoints.size(), 1) << form;
        EXPECT_EQ(r->pinPoints.first().name(), QStringLiteral("top")) << form;
        flush();
        EXPECT_EQ(r->contours.size(), 2) << form;
        broken.guideImpl()->vectorNode = bxNode();
    }
}

TEST(ShapeForms, ImagesAndSvgSurviveEveryForm)
{
    Releaser keep;
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'>"
                           "<rect width='20' height='10'/></svg>";
    bxShape vector = keep(bxShape::createFromSvg(svg));
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    bxShape raster = keep(bxShape::create(picture));

    for (int form = 0; form < 3; ++form) {
        const auto roundTrip = [&](const bxShape& s) {
            if (form == 0)
                return keep(bxShape(readBinary(writeBinary(s, TagElement))));
            if (form == 1)
                return keep(bxShape(readJson(writeJson(s, TagElement))));
            return keep(bxShape(readXml(writeXml(s, QStringLiteral("shape")), kShapeKind)));
        };
        const bxShape v = roundTrip(vector);
        ASSERT_TRUE(v.dataImpl()) << form;
        EXPECT_EQ(v.dataImpl()->shapeType, unsigned(ShapeImage)) << form;
        EXPECT_EQ(v.dataImpl()->svgSource, vector.dataImpl()->svgSource) << form;
        const bxShape r = roundTrip(raster);
        ASSERT_TRUE(r.dataImpl()) << form;
        EXPECT_EQ(r.dataImpl()->shapeType, unsigned(ShapeImage)) << form;
        EXPECT_EQ(r.dataImpl()->image.size(), QSize(4, 3)) << form;
    }
}

TEST(ShapeForms, ClipboardLinksToLiveDataByItsSerialOnly)
{
    Releaser keep;
    bxShape source = keep(bxShape::create());
    source.addContour(square(0, 0, 10));
    const QByteArray bytes = writeBinary(source, TagElement, StorageInfo::ModeClipboard);
    const bxShape pasted = keep(bxShape(readBinary(bytes, StorageInfo::ModeClipboard)));
    EXPECT_EQ(pasted.shapeData(), source.shapeData());
    // Outside the clipboard, or once the data is gone, the data read stays.
    const bxShape loaded = keep(bxShape(readBinary(bytes, StorageInfo::ModePackage)));
    EXPECT_NE(loaded.shapeData(), source.shapeData());
    EXPECT_EQ(ShapeDataImpl::liveClipboardData(0), nullptr);
    EXPECT_EQ(ShapeDataImpl::liveClipboardData(~quint64(0)), nullptr);
}

TEST(ShapeForms, UndoRestoresShapeAndDataValues)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    ShapeImpl* s = shape.shapeImpl();
    ShapeDataImpl* d = shape.dataImpl();
    s->opacity = 0.25;
    s->setName(QStringLiteral("one"));
    d->setName(QStringLiteral("first"));
    s->createHistoryState(1);
    d->createHistoryState(1);
    s->opacity = 1;
    s->setName(QString());
    d->setName(QString());
    d->addContour(square(50, 50, 10));
    s->createHistoryState(2);
    d->createHistoryState(2);
    s->opacity = 0.75;
    EXPECT_TRUE(s->restoreHistoryState(1));
    EXPECT_TRUE(d->restoreHistoryState(1));
    EXPECT_EQ(s->opacity, 0.25);
    EXPECT_EQ(s->name(), QStringLiteral("one"));
    EXPECT_EQ(d->name(), QStringLiteral("first"));
    EXPECT_EQ(d->contours.size(), 1);
    EXPECT_EQ(shape.shapeData().dataImpl(), d);  // the data by identity
    EXPECT_TRUE(s->restoreHistoryState(2));
    EXPECT_TRUE(d->restoreHistoryState(2));
    EXPECT_EQ(s->opacity, 1.0);
    EXPECT_EQ(s->name(), QString());
    EXPECT_EQ(d->contours.size(), 2);
}

TEST(ShapeForms, DamagedInputIsRefusedOrSkipped)
{
    // Deeply nested composites end at a depth bound instead of the stack.
    QString xml = QStringLiteral("<shape>");
    for (int i = 0; i < 200; ++i)
        xml += QStringLiteral("<shape_data><builder type=\"BuilderGroup\"><shape>");
    xml += QStringLiteral("</shape>");
    for (int i = 0; i < 200; ++i)
        xml = xml.replace(QStringLiteral("</shape>"), QStringLiteral("</shape>"), Qt::CaseSensitive);
    // (Only the opening half: QDomDocument refuses it, and so does readXml.)
    QDomDocument dom;
    EXPECT_FALSE(dom.setContent(xml));

    QString nested;
    for (int i = 0; i < 200; ++i)
        nested += QStringLiteral("<shape_data><builder type=\"BuilderGroup\"><shape>");
    for (int i = 0; i < 200; ++i)
        nested += QStringLiteral("</shape></builder></shape_data>");
    bool ok = true;
    bxShapeData deep(readXml(nested, kShapeDataKind, &ok));
    ASSERT_TRUE(deep.isValid());
    deep.release();

    // A builder element of a kind that is no builder is left out.
    bxShapeData odd(readXml(QStringLiteral("<shape_data><builder type=\"Layer\"/></shape_data>"), kShapeDataKind));
    EXPECT_TRUE(odd.dataImpl()->builder.isNull());
    odd.release();
    flush();
}

TEST(ShapeForms, UnknownOrMistypedFieldsEndTheRead)
{
    // Every read moves on: a field of the wrong type or an unknown one
    // never makes a reader loop on the same entry.
    const char* texts[] = {
        R"({"name":"L","elements":5,"guidelines":"x","anchors":{},"TTHProgram":{"TTHCommand":{"zz":1}},"undefined_tag_-999":1,"opacity":0.5})",
        R"({"TTData":{"tt_end_points":3,"tt_points":{"a":1},"undefined_tag_-998":2}})",
    };
    initBlockTags();
    for (const char* text : texts) {
        StorageInfo storage(StorageInfo::ModeJson);
        BlockReaderQJSON r(QByteArray(text), &storage);
        ASSERT_TRUE(r.enterBlock());
        bxLayer layer = bxLayer::create();
        EXPECT_TRUE(layer.layerImpl()->read(r));
        EXPECT_TRUE(layer.layerImpl()->shapes().isEmpty());
        layer.release();
    }
}
