#include "model/core/Model.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/support/TestKinds.h"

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
    EXPECT_EQ(bxModel::typeToStr(185), "undef: 185");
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

} // namespace
