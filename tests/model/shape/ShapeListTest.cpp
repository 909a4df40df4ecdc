#include "model/core/State.h"
#include "model/core/Visitor.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeList.h"
#include "model/shape/ShapeTestSupport.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

QList<bxShape> namedShapes(const QStringList& names)
{
    QList<bxShape> shapes;
    for (const QString& name : names) {
        bxShape s = bxShape::create();
        s.setName(name);
        shapes.append(s);
    }
    return shapes;
}

QStringList names(const bxObjectsList<bxShape>& list)
{
    QStringList out;
    for (const bxShape& s : list.items())
        out.append(s.name());
    return out;
}

bool dependsOn(const bxObjectsList<bxShape>& list, const bxShape& shape)
{
    return list.impl()->dependencies().contains(shape.impl());
}

TEST(ShapeList, SnapshotsRestoreMembershipAndOrder)
{
    const QList<bxShape> shapes = namedShapes({"a", "b", "c"});
    bxObjectsList<bxShape> list = ShapeListImpl::create(shapes);
    ShapeListImpl* impl = ShapeListImpl::of(list);
    ASSERT_NE(impl, nullptr);

    list.checkInitHistoryState(1);
    // The shapes keep histories of their own.
    EXPECT_TRUE(shapes.at(1).hasHistory());
    EXPECT_EQ(shapes.at(1).historyIndex(), 1);

    impl->removeAt(1);
    EXPECT_FALSE(dependsOn(list, shapes.at(1)));
    list.createHistoryState(2);

    ASSERT_TRUE(list.restoreHistoryState(1));
    EXPECT_EQ(names(list), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.items().at(1), shapes.at(1));  // the very same shape
    EXPECT_TRUE(dependsOn(list, shapes.at(1)));

    ASSERT_TRUE(list.restoreHistoryState(2));
    EXPECT_EQ(names(list), QStringList({"a", "c"}));
    EXPECT_FALSE(dependsOn(list, shapes.at(1)));
}

TEST(ShapeList, RestoringBeforeAnAdditionDropsTheShape)
{
    bxObjectsList<bxShape> list = ShapeListImpl::create(namedShapes({"a"}));
    list.checkInitHistoryState(1);
    const bxShape added = namedShapes({"new"}).first();
    ShapeListImpl::of(list)->append(added);
    list.createHistoryState(2);
    ASSERT_TRUE(list.restoreHistoryState(1));
    EXPECT_EQ(names(list), QStringList({"a"}));
    EXPECT_FALSE(dependsOn(list, added));
}

TEST(ShapeList, SwapClearAndEditsOutsideTheList)
{
    bxObjectsList<bxShape> list = ShapeListImpl::create(namedShapes({"a", "b"}));
    list.swap(0, 1);
    EXPECT_EQ(names(list), QStringList({"b", "a"}));
    EXPECT_TRUE(list.isChanged());
    list.swap(0, 2);  // outside: nothing
    ShapeListImpl::of(list)->removeAt(-1);
    ShapeListImpl::of(list)->move(0, 5);
    EXPECT_EQ(names(list), QStringList({"b", "a"}));
    EXPECT_EQ(list.first().name(), "b");

    const bxShape b = list.first();
    list.clear();
    EXPECT_TRUE(list.items().isEmpty());
    EXPECT_FALSE(dependsOn(list, b));
    EXPECT_TRUE(list.first().isNull());
}

TEST(ShapeList, EqualityGoesPlaceByPlace)
{
    const QList<bxShape> shapes = namedShapes({"a", "b"});
    bxShape gone = bxShape::create();
    gone.release();
    const bxObjectsList<bxShape> list = ShapeListImpl::create(shapes);
    EXPECT_TRUE(list.isEqual(ShapeListImpl::create(shapes)));
    EXPECT_FALSE(list.isEqual(ShapeListImpl::create({shapes.at(0)})));
    // A released shape pairs only with another unset one.
    EXPECT_FALSE(list.isEqual(ShapeListImpl::create({shapes.at(0), gone})));
    EXPECT_TRUE(ShapeListImpl::create({gone}).isEqual(ShapeListImpl::create({bxShape()})));
}

// Writes the list into a package block and reads it into a new list.
bool roundTrip(const std::function<void(BlockWriter&)>& write, bxObjectsList<bxShape>& into)
{
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC writer(&bytes, &storage);
        writer.beginBlock(1);
        write(writer);
        writer.endBlock();
    }
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC reader(bytes, &storage);
    int tag = 0;
    if (!reader.nextTag(tag) || !reader.enterBlock())
        return false;
    const bool ok = into.impl()->read(reader);
    reader.leaveBlock();
    return ok;
}

TEST(ShapeList, BlockFormKeepsOrderAndSharedShapes)
{
    const QList<bxShape> shapes = namedShapes({"a", "b"});
    const bxObjectsList<bxShape> list = ShapeListImpl::create({shapes.at(0), shapes.at(1), shapes.at(0)});
    bxObjectsList<bxShape> read = ShapeListImpl::create();
    ASSERT_TRUE(roundTrip([&](BlockWriter& w) { list.impl()->write(w); }, read));
    const QList<bxShape> items = read.items();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0), items.at(2));  // one shape, written once
    EXPECT_NE(items.at(0), items.at(1));
    EXPECT_EQ(items.at(1).type(), bxShape::kKind);
    EXPECT_TRUE(read.impl()->dependencies().contains(items.at(1).impl()));
}

TEST(ShapeList, BlockReadSkipsOtherKindsAndRefusesOtherTags)
{
    bxObjectsList<bxShape> read = ShapeListImpl::create(namedShapes({"old"}));
    ASSERT_TRUE(roundTrip(
        [](BlockWriter& w) {
            w.writeTaggedObject(2, bxState(7));
            w.writeTaggedObject(2, bxShape::create());
        },
        read));
    ASSERT_EQ(read.items().size(), 1);
    EXPECT_EQ(read.items().first().type(), bxShape::kKind);

    const bxShape kept = read.items().first();
    EXPECT_FALSE(roundTrip([](BlockWriter& w) { w.writeInt(-32, 5, 0); }, read));
    EXPECT_EQ(read.items(), QList<bxShape>{kept});
}

TEST(ShapeList, XmlFormWritesOneShapeElementEach)
{
    const bxObjectsList<bxShape> list = ShapeListImpl::create(namedShapes({"a", "b"}));
    XMLWriterHelper doc;
    XmlNode root = doc.createElement("includes");
    doc.addTopLevel(root);
    StorageInfo out(StorageInfo::ModeFolder);
    list.impl()->writeXml(root, doc, out);

    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(doc.toXml()));
    const QDomElement element = dom.documentElement();
    const QDomElement first = element.firstChildElement();
    EXPECT_EQ(first.tagName(), "shape");
    EXPECT_EQ(first.attribute("type"), "59");
    EXPECT_EQ(first.nextSiblingElement().tagName(), "shape");

    bxObjectsList<bxShape> read = ShapeListImpl::create(namedShapes({"old"}));
    StorageInfo in(StorageInfo::ModeFolder);
    ASSERT_TRUE(read.impl()->readXml(element, in));
    ASSERT_EQ(read.items().size(), 2);
    EXPECT_EQ(read.items().at(1).type(), bxShape::kKind);
    EXPECT_NE(read.items().at(0), read.items().at(1));

    // The plain context's framing writes the kind itself: one "type" only.
    XMLWriterHelper plainDoc;
    XmlNode plainRoot = plainDoc.createElement("includes");
    plainDoc.addTopLevel(plainRoot);
    StorageInfo plain(StorageInfo::ModePlain);
    list.impl()->writeXml(plainRoot, plainDoc, plain);
    QDomDocument plainDom;
    ASSERT_TRUE(plainDom.setContent(plainDoc.toXml()));
    EXPECT_EQ(plainDom.documentElement().firstChildElement().attribute("type"), "59");
}

class Recorder : public Visitor {
public:
    void visit(const bxObject& object) override
    {
        if (object.type() == bxShape::kKind)
            visited.append(object.name());
    }
    int leave(const bxObject& object) override
    {
        if (object.type() == bxShape::kKind)
            ++leaves;
        return Visitor::leave(object);
    }
    QStringList visited;
    int leaves = 0;
};

TEST(ShapeList, VisitorSeesEveryShapeInOrderWithoutLeaveCalls)
{
    const bxObjectsList<bxShape> list = ShapeListImpl::create(namedShapes({"a", "b", "c"}));
    Recorder recorder;
    list.impl()->accept(recorder);
    EXPECT_EQ(recorder.visited, QStringList({"a", "b", "c"}));
    EXPECT_EQ(recorder.leaves, 0);
}

} // namespace
