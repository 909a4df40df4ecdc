#include "model/core/Objects.h"
#include "model/core/ObjectImpl.h"
#include "model/core/State.h"
#include "model/core/Visitor.h"
#include "model/core/WritePreparation.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/layer/LayerImpl.h"
#include "model/workspace/StorageInfo.h"

#include <QLinearGradient>

#include <gtest/gtest.h>

namespace {

// A node of a test tree: a kind and children walked in order.
class TreeImpl : public ObjectImpl {
public:
    explicit TreeImpl(int kind = 900) : m_kind(kind) {}
    int type() const override { return m_kind; }
    void accept(Visitor& visitor) override
    {
        for (const bxObject& child : qAsConst(children)) {
            if (!visitor.walkChild(child))
                break;
        }
    }
    QList<bxObject> children;

private:
    int m_kind;
};

bxObject node(const QString& name, QList<bxObject> children = {}, int kind = 900)
{
    auto* impl = new TreeImpl(kind);
    impl->setName(name);
    impl->children = std::move(children);
    return bxObject(impl);
}

class Recorder : public Visitor {
public:
    void visit(const bxObject& o) override
    {
        log << o.name();
        if (o.name().startsWith("skip"))
            setSkip();
        if (o.name().startsWith("stop"))
            setStop();
    }
    int leave(const bxObject& o) override
    {
        log << "~" + o.name();
        return 7;
    }
    void enter(const bxObject& o) override { log << "+" + o.name(); }
    QStringList log;
};

TEST(VisitorWalk, SkipKeepsOutOfChildrenStopEndsDescent)
{
    const bxObject tree = node("root", {node("skip", {node("hidden")}), node("a", {node("a1")}),
                                        node("stop", {node("never")}), node("after")});
    Recorder r;
    EXPECT_EQ(tree.accept(r), 1);
    EXPECT_EQ(r.log, (QStringList{"root", "skip", "~skip", "a", "a1", "~a1", "~a", "stop"}));

    Recorder framed;
    const bxObject small = node("s", {node("c")});
    EXPECT_EQ(walkWithEnterLeave(framed, small), 7);
    EXPECT_EQ(framed.log, (QStringList{"+s", "s", "c", "~c", "~s"}));

    bxObject released = node("gone", {node("child")});
    released.release();
    Recorder none;
    EXPECT_EQ(released.accept(none), 0);
    EXPECT_TRUE(none.log.isEmpty());
}

// Doubles of the kinds the write visitors look at.
class ShapeDouble : public TreeImpl, public ShapeWriteAccess {
public:
    ShapeDouble(QPen p, QBrush b) : TreeImpl(59), m_pen(std::move(p)), m_brush(std::move(b)) {}
    QPen pen() const override { return m_pen; }
    QBrush brush() const override { return m_brush; }
    void setStyleIndexes(int p, int b) override { penIndex = p; brushIndex = b; }
    QList<bxObject> includedShapes() const override { return included; }
    bxObject shapeData() const override { return data; }
    bxObject shapeBuilder() const override { return builder; }
    QPen m_pen;
    QBrush m_brush;
    int penIndex = -9, brushIndex = -9;
    QList<bxObject> included;
    bxObject data, builder;
};

class LayerDouble : public TreeImpl, public LayerWriteAccess {
public:
    explicit LayerDouble(QColor c) : TreeImpl(61), color(c) {}
    QColor currentWireframeColor() const override { return color; }
    void setWireframeColorIndex(int i) override { index = i; }
    QColor color;
    int index = -9;
};

class GuideDouble : public TreeImpl, public GuideWriteAccess {
public:
    explicit GuideDouble(QColor c) : TreeImpl(51), m_color(c) {}
    QColor color() const override { return m_color; }
    void setColorIndex(int i) override { index = i; }
    QColor m_color;
    int index = -9;
};

// A glyph whose layers appear only when its pending data is loaded.
class GlyphDouble : public TreeImpl, public GlyphWriteAccess {
public:
    GlyphDouble() : TreeImpl(62) {}
    void loadPendingData() override
    {
        if (!pending.isEmpty())
            children = pending;
        pending.clear();
    }
    QList<bxObject> pending;
};

TEST(WritePreparation, CounterInternsStylesAndStoresIndexes)
{
    auto* member = new ShapeDouble(QPen(Qt::blue), QBrush(Qt::green));
    auto* composite = new ShapeDouble(QPen(QColor::fromHsv(0, 255, 255)), QBrush(Qt::green));
    composite->included = {bxObject(member)};
    composite->children = {node("contour")};  // never visited
    auto* plain = new ShapeDouble(QPen(Qt::red), QBrush(Qt::yellow));
    auto* layer = new LayerDouble(QColor(0, 75, 150));
    auto* clear = new GuideDouble(QColor(255, 0, 0, 0));
    auto* red = new GuideDouble(Qt::red);
    layer->children = {bxObject(composite), bxObject(plain), bxObject(clear), bxObject(red)};
    auto* glyph = new GlyphDouble;
    glyph->pending = {bxObject(layer)};
    const bxObject root(glyph);

    StorageInfo storage(StorageInfo::ModePackage);
    storage.pens().append(QPen(Qt::black));  // replaced by the count
    ShapesPropsCounter::count(storage, root);

    EXPECT_EQ(member->penIndex, 0);  // included shapes come first
    EXPECT_EQ(member->brushIndex, 0);
    EXPECT_EQ(composite->penIndex, 1);
    EXPECT_EQ(composite->brushIndex, 0);
    EXPECT_EQ(plain->penIndex, 1);  // red from HSV and plain red share an index
    EXPECT_EQ(plain->brushIndex, 1);
    EXPECT_EQ(layer->index, 0);
    EXPECT_EQ(clear->index, -1);  // transparent: no colour
    EXPECT_EQ(red->index, 1);
    EXPECT_EQ(storage.pens().size(), 2);
    EXPECT_EQ(storage.brushes().size(), 2);
    EXPECT_EQ(storage.colors(), (QList<QColor>{QColor(0, 75, 150), QColor(Qt::red)}));

    ShapesPropsCounter counter;
    EXPECT_EQ(counter.internColor(QColor::fromHsv(120, 255, 255)), 0);
    EXPECT_EQ(counter.internColor(QColor(0, 255, 0)), 0);
    EXPECT_EQ(counter.internColor(QColor(0, 0, 255)), 1);
}

TEST(WritePreparation, InterningTellsApartValuesOfOneHash)
{
    // Pens and brushes differing only where the index does not look (miter
    // limit, a gradient) get their own entries; equal ones share theirs.
    ShapesPropsCounter counter;
    QPen a(Qt::red, 2), b(Qt::red, 2);
    b.setMiterLimit(7);
    EXPECT_EQ(counter.internPen(a), 0);
    EXPECT_EQ(counter.internPen(b), 1);
    EXPECT_EQ(counter.internPen(QPen(QColor::fromHsv(0, 255, 255), 2)), 0);
    EXPECT_EQ(counter.internPen(b), 1);
    QLinearGradient ramp(0, 0, 1, 1);
    ramp.setColorAt(1, Qt::blue);
    const QBrush graded(ramp);
    const int first = counter.internBrush(graded);
    EXPECT_EQ(counter.internBrush(QBrush(ramp)), first);
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(counter.internPen(QPen(Qt::blue, 1 + i)), 2 + i);
    EXPECT_EQ(counter.internPen(QPen(Qt::blue, 1)), 2);
    EXPECT_EQ(counter.pens().size(), 3002);
}

TEST(WritePreparation, RealLayersGetTheIndexOfTheirWireframeColour)
{
    auto* first = new LayerImpl;
    first->wireframeColor = QColor::fromHsv(210, 255, 150);
    auto* second = new LayerImpl;
    second->wireframeColor = first->wireframeColor.toRgb();
    auto* third = new LayerImpl;
    third->wireframeColor = QColor(Qt::red);
    auto* root = new TreeImpl;
    root->children = {bxObject(first), bxObject(second), bxObject(third)};
    const bxObject tree(root);

    StorageInfo storage(StorageInfo::ModePackage);
    ShapesPropsCounter::count(storage, tree);
    EXPECT_EQ(first->wireframeColorIx, 0);
    EXPECT_EQ(second->wireframeColorIx, 0);
    EXPECT_EQ(third->wireframeColorIx, 1);
    EXPECT_EQ(storage.colors().size(), 2);
}

TEST(WritePreparation, CollectorEntersDataAndBuildersByWriteIndex)
{
    auto* data = new TreeImpl(60);
    data->setWriteIndex(4);
    auto* builder = new TreeImpl(73);
    builder->setWriteIndex(-1);
    auto* shape = new ShapeDouble(QPen(), QBrush());
    shape->data = bxObject(data);
    shape->builder = bxObject(builder);
    const bxObject tree = node("layer", {bxObject(shape)});

    StorageInfo storage(StorageInfo::ModePackage);
    CollectShapesData::collect(storage, tree);
    EXPECT_EQ(storage.objectsByKey().size(), 2);
    EXPECT_EQ(storage.objectsByKey().value(4).impl(), data);
    EXPECT_EQ(storage.objectsByKey().value(quint64(qint64(-1))).impl(), builder);
}

TEST(SmallKinds, StateBlockForm)
{
    const struct {
        qint32 state;
        int size;
    } cases[] = {{0, 0}, {5, 1}, {-3, 1}};
    for (const auto& c : cases) {
        StorageInfo out(StorageInfo::ModePackage);
        QByteArray bytes;
        {
            BlockWriterTQC w(&bytes, &out);
            w.writeTaggedObject(50, bxState(c.state));
        }
        StorageInfo in(StorageInfo::ModePackage);
        BlockReaderTQC r(bytes, &in);
        int tag = 0;
        ASSERT_TRUE(r.nextTag(tag));
        const bxState back(r.readObject());
        ASSERT_TRUE(back.isValid()) << c.state;
        EXPECT_EQ(back.state(), c.state);
    }
    // A foreign tag refuses the block.
    QByteArray foreign;
    StorageInfo scratch;
    {
        BlockWriterTQC w(&foreign, &scratch);
        w.putInt(-46, 1);
    }
    StorageInfo in;
    BlockReaderTQC r(foreign, &in);
    EXPECT_FALSE(bxState(0).impl()->read(r));
}

TEST(SmallKinds, ObjectListsCompareAndRelease)
{
    bxObjects a, b;
    EXPECT_TRUE(a.isEqual(b));  // two empty lists
    a.setItems({bxState(1), bxObject()});
    b.setItems({bxState(2), bxObject()});
    EXPECT_TRUE(a.isEqual(b));  // states compare by kind
    b.setItems({bxState(2), bxState(3)});
    EXPECT_FALSE(a.isEqual(b));  // null against valid
    bxObjectsList<bxObject> generic = bxObjectsList<bxObject>::create({bxState(1), bxObject()});
    EXPECT_FALSE(a.isEqual(generic));  // kind -11 is not 16
    EXPECT_EQ(generic.type(), -11);
    EXPECT_TRUE(generic.testFlag(ofHistory));

    const bxObject listed = b.items().first();
    EXPECT_EQ(listed.impl()->dependents().size(), 1);  // the list depends on it
    b.release();
    EXPECT_TRUE(listed.isNull());
}

} // namespace
