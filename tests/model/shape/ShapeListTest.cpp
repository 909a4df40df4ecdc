#include "model/core/Visitor.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeList.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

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
