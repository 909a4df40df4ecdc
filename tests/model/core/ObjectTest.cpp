#include "model/core/Model.h"
#include "model/core/Notifier.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/core/Objects.h"
#include "model/core/State.h"
#include "model/support/TestKinds.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace {

TEST(ObjectHandle, CountsSharesAndDeletes)
{
    const int before = TestValueImpl::liveCount;
    {
        bxObject a = makeTestValue(1);
        EXPECT_EQ(a.refCnt(), 1);
        bxObject b(a);
        EXPECT_EQ(a.refCnt(), 2);
        EXPECT_EQ(a, b);
        b = bxObject();
        EXPECT_EQ(a.refCnt(), 1);
        EXPECT_EQ(TestValueImpl::liveCount, before + 1);
    }
    EXPECT_EQ(TestValueImpl::liveCount, before);

    bxObject n1, n2;
    EXPECT_EQ(n1, n2);
    EXPECT_TRUE(n1.isNull());
    EXPECT_EQ(n1.refCnt(), 0);
    EXPECT_TRUE(bxNull().isNull());
}

TEST(ObjectHandle, ReleasedObjectsReadAsNullUntilTheLastHandleGoes)
{
    const int before = TestValueImpl::liveCount;
    bxObject a = makeTestValue(1);
    a.setName("kept");
    bxObject b = a;
    a.setProperty("id", "x");
    a.release();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(b.name().isEmpty());
    EXPECT_FALSE(b.hasProperty("id"));
    EXPECT_EQ(TestValueImpl::liveCount, before + 1);
    a.reset();
    EXPECT_EQ(TestValueImpl::liveCount, before + 1);
    b.reset();
    EXPECT_EQ(TestValueImpl::liveCount, before);
}

TEST(ObjectHandle, WeakHandlesHoldNoCount)
{
    const int before = TestValueImpl::liveCount;
    bxObject counted = makeTestValue(1);
    bxObject weak = counted;
    weak.setWeak(true);
    EXPECT_EQ(counted.refCnt(), 1);
    bxObject copy(weak);  // a copy of a weak handle is counted
    EXPECT_EQ(counted.refCnt(), 2);
    copy.reset();
    // The only counted handle made weak leaves the object allocated ...
    counted.setWeak(true);
    EXPECT_EQ(TestValueImpl::liveCount, before + 1);
    // ... until a counted handle takes and drops it.
    { bxObject again(weak); }
    EXPECT_EQ(TestValueImpl::liveCount, before);
}

TEST(ObjectHandle, Properties)
{
    bxObject o = makeTestValue(1);
    int v = 0;
    EXPECT_FALSE(o.getPropertyInt("n", v, 5));
    EXPECT_EQ(v, 5);
    o.setProperty("n", QStringLiteral("7"));
    EXPECT_TRUE(o.getPropertyInt("n", v, 5));
    EXPECT_EQ(v, 7);
    o.setPropertyFlag("f", true);
    EXPECT_TRUE(o.hasProperty("f"));
    o.setPropertyFlag("f", false);
    EXPECT_FALSE(o.hasProperty("f"));
    o.setProperty("n", QVariant());
    EXPECT_FALSE(o.hasProperty("n"));
}

TEST(ObjectModel, KindNamesAndFactory)
{
    EXPECT_EQ(bxModel::typeToStr(62), "Glyph");
    EXPECT_EQ(bxModel::typeToStr(-267), "SmartAngleItem");
    EXPECT_EQ(bxModel::typeToStr(65536), "Surface");
    EXPECT_EQ(bxModel::typeToStr(185), "");  // a kind without a name
    EXPECT_EQ(bxModel::typeToStr(10), "undef: 10");

    bool ok = true;
    EXPECT_TRUE(bxModel::createObject(78, ok).isNull());
    EXPECT_FALSE(ok);
    {
        TestKindRegistration kind(7777);
        bxObject made;
        ASSERT_TRUE(bxObject::createObject(7777, made));
        EXPECT_EQ(made.type(), 7777);
        EXPECT_EQ(made.refCnt(), 1);
    }
    bxObject none = makeTestValue(1);
    EXPECT_FALSE(bxObject::createObject(7777, none));
    EXPECT_TRUE(none.isNull());
}

TEST(ObjectHandle, FlagBitsAndCoreKinds)
{
    EXPECT_EQ(int(ofReleased), 1);
    EXPECT_EQ(int(ofChanged), 2);
    EXPECT_EQ(int(ofIgnoreChanges), 4);
    EXPECT_EQ(int(ofIgnore), 8);
    EXPECT_EQ(int(ofPassive), 16);
    EXPECT_EQ(int(ofSlowUpdate), 32);
    EXPECT_EQ(int(ofAnchored), 64);
    EXPECT_EQ(int(ofHistory), 128);

    const struct {
        int kind;
        const char* name;
    } names[] = {{3, "Notifier"}, {6, "State"}, {16, "Objects"}, {-11, "ObjectsList"}, {0, "undef: 0"},
                 {-1, "undef: -1"}};
    for (const auto& n : names)
        EXPECT_EQ(bxModel::typeToStr(n.kind), QString::fromLatin1(n.name)) << n.kind;
    EXPECT_EQ(bxModel::typeToStr(bxObject()), "undef: -1");  // a null handle is kind -1
    EXPECT_EQ(bxModel::typeToStr(bxNotifier()), "Notifier");
    EXPECT_EQ(bxModel::strToType("GuideLine", 0), 51);
    EXPECT_EQ(bxModel::strToType("NoSuchKind", -7), -7);

    EXPECT_EQ(bxObject(new ObjectImpl).type(), 0);
    EXPECT_EQ(bxNotifier().type(), 3);
    bxObject state, objects;
    ASSERT_TRUE(bxObject::createObject(6, state));
    EXPECT_EQ(bxState(state).state(), 0);
    ASSERT_TRUE(bxObject::createObject(16, objects));
    EXPECT_EQ(objects.type(), 16);
    EXPECT_EQ(bxObject::haveObject(0), false);
    EXPECT_EQ(bxObject().instanceType(), 5);
}

TEST(ObjectHandle, WeakAssignmentAndSetImplPointer)
{
    bxObject a = makeTestValue(1);
    bxObject b = makeTestValue(2);
    bxObject weak = a;
    weak.setWeak(true);
    EXPECT_EQ(a.refCnt(), 1);
    weak = b;  // stays weak: no count taken from b, none returned to a
    EXPECT_TRUE(weak.isWeak());
    EXPECT_EQ(b.refCnt(), 1);
    EXPECT_EQ(a.refCnt(), 1);
    EXPECT_EQ(weak, b);
    weak.setWeak(false);
    EXPECT_EQ(b.refCnt(), 2);

    bxObject empty;
    empty.setImplPointer(a.impl());
    EXPECT_EQ(a.refCnt(), 2);
    empty.setImplPointer(a.impl());  // the same pointer changes nothing
    EXPECT_EQ(a.refCnt(), 2);
}

TEST(ObjectHandle, DependencyLinks)
{
    bxObject a = makeTestValue(1);
    bxObject b = makeTestValue(2);
    a.depended(b);
    a.depended(b);  // links once
    EXPECT_EQ(b.impl()->dependents().size(), 1);
    EXPECT_EQ(a.impl()->dependencies().size(), 1);
    a.independed(b);
    EXPECT_TRUE(b.impl()->dependents().isEmpty());
    EXPECT_TRUE(a.impl()->dependencies().isEmpty());

    bxObject released = makeTestValue(3);
    released.release();
    a.depended(released);
    EXPECT_TRUE(a.impl()->dependencies().isEmpty());

    // Deleting either side leaves no pointer behind.
    bxObject c = makeTestValue(4);
    a.depended(b);
    c.depended(a);
    ObjectImpl* bImpl = b.impl();
    ObjectImpl* cImpl = c.impl();
    a.reset();
    EXPECT_TRUE(bImpl->dependents().isEmpty());
    EXPECT_TRUE(cImpl->dependencies().isEmpty());
}

TEST(ObjectHandle, PropertyRules)
{
    bxObject o = makeTestValue(1);
    bool flag = true;
    o.setPropertyInt("zero", 0);
    EXPECT_FALSE(o.getPropertyBool("zero", flag, true));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(o.getPropertyBool("absent", flag, true));
    EXPECT_TRUE(flag);
    o.setPropertyFlag("on", true);
    EXPECT_TRUE(o.testPropertyFlag("on"));
    EXPECT_FALSE(o.testPropertyFlag("zero"));

    double d = 0;
    o.setProperty("text", QStringLiteral("abc"));
    EXPECT_TRUE(o.getPropertyFloat("text", d, 5.0));
    EXPECT_EQ(d, 0.0);  // unconvertible reads as zero
    QTransform t(2, 0, 0, 2, 0, 0);
    EXPECT_TRUE(o.getProperty("text", t));
    EXPECT_TRUE(t.isIdentity());
    QRectF r(1, 2, 3, 4);
    EXPECT_FALSE(o.getProperty("absent", r));
    EXPECT_EQ(r, QRectF(1, 2, 3, 4));  // left alone
    quint64 big = 0;
    o.setProperty("big", quint64(1) << 40);
    EXPECT_TRUE(o.getProperty("big", big, 0));
    EXPECT_EQ(big, quint64(1) << 40);

    bxObject other = makeTestValue(2);
    o.setProperty("obj", other);
    bxObject got;
    EXPECT_TRUE(o.getProperty("obj", got));
    EXPECT_EQ(got, other);
    o.setProperty("obj", bxObject());  // a null handle removes
    EXPECT_FALSE(o.hasProperty("obj"));
    o.setProperty("obj", other);
    bxObject released = makeTestValue(3);
    released.release();
    o.setProperty("obj", released);  // so does a released one
    EXPECT_FALSE(o.hasProperty("obj"));

    QVariant v;
    o.setProperty("obj", other);
    ASSERT_TRUE(o.getProperty("obj", v));
    EXPECT_STREQ(v.typeName(), "bxObject");
}

TEST(ObjectHandle, StoredHandlesKeepObjectsAliveUntilTheOwnerIsReleased)
{
    const int before = TestValueImpl::liveCount;
    bxObject owner = makeTestValue(1);
    owner.setProperty("child", makeTestValue(2));
    EXPECT_EQ(TestValueImpl::liveCount, before + 2);
    owner.release();
    EXPECT_EQ(TestValueImpl::liveCount, before + 1);
    owner.reset();
    EXPECT_EQ(TestValueImpl::liveCount, before);

    // An object kept alive only by its own property table is deleted when
    // that entry is removed, after the removal completes.
    bxObject self = makeTestValue(3);
    bxObject weak = self;
    weak.setWeak(true);
    self.setProperty("me", self);
    self.reset();
    EXPECT_EQ(TestValueImpl::liveCount, before + 1);
    weak.removeProperty("me");
    EXPECT_EQ(TestValueImpl::liveCount, before);
}

TEST(ObjectHandle, NullHandlesAnswerNeutrally)
{
    bxObject null;
    null.setName("x");
    null.changed();
    null.setProperty("a", 1);
    EXPECT_FALSE(null.hasProperty("a"));
    EXPECT_FALSE(null.isChanged());
    EXPECT_TRUE(null.clone().isNull());
    EXPECT_TRUE(bxObject::cloneObject(null).isNull());
    EXPECT_FALSE(null.isEqual(null));
    EXPECT_EQ(null.historyIndex(), 0);
    EXPECT_FALSE(null.restoreHistoryState(1));

    // Base equality compares kinds; a null other is kind -1.
    bxObject a = makeTestValue(1), b = makeTestValue(9);
    EXPECT_TRUE(a.isEqual(b));
    EXPECT_FALSE(a.isEqual(bxNotifier()));
    EXPECT_FALSE(a.isEqual(null));
    EXPECT_TRUE(bxObject::cloneObject(a).isNull());  // the base clones nothing
}

} // namespace
