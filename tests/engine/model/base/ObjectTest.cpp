#include "engine/model/base/Object.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counts live instances so the tests can see exactly when destruction runs.
struct Tracked : sx::Object {
    static int alive;
    Tracked() { ++alive; }
    Tracked(const Tracked& other) : sx::Object(other) { ++alive; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() override { --alive; }
    Tracked* clone() const override { return new Tracked(*this); }
};
int Tracked::alive = 0;

TEST(Object, NewObjectHoldsOneReferenceAndTheLastReleaseDestroys)
{
    Tracked::alive = 0;
    auto* t = new Tracked;
    EXPECT_EQ(t->refCount(), 1);
    EXPECT_EQ(t->retain(), t);
    EXPECT_EQ(t->refCount(), 2);
    t->release();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(t->refCount(), 1);
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Object, BaseCloneIsNullAndCopiesStartWithTheirOwnCount)
{
    auto* o = new sx::Object;
    EXPECT_EQ(o->clone(), nullptr);
    o->release();

    Tracked::alive = 0;
    auto* t = new Tracked;
    t->retain();
    t->retain();
    sx::Object* c = t->clone();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->refCount(), 1);
    EXPECT_EQ(Tracked::alive, 2);

    // Assigning does not carry the count across either.
    static_cast<Tracked&>(*c) = *t;
    EXPECT_EQ(c->refCount(), 1);
    c->release();
    EXPECT_EQ(Tracked::alive, 1);
    t->release();
    t->release();
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Object, RefReleasesItsReferenceExactlyOnce)
{
    Tracked::alive = 0;
    {
        auto a = sx::Ref<Tracked>::adopt(new Tracked);
        EXPECT_EQ(a->refCount(), 1);
        {
            sx::Ref<Tracked> b = a;
            auto c = sx::Ref<Tracked>::share(a.get());
            EXPECT_EQ(a->refCount(), 3);
            sx::Ref<Tracked> d = std::move(c);
            EXPECT_FALSE(c);
            EXPECT_EQ(a->refCount(), 3);
        }
        EXPECT_EQ(a->refCount(), 1);
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);

    auto e = sx::Ref<Tracked>::adopt(new Tracked);
    Tracked* raw = e.take();
    EXPECT_FALSE(e);
    EXPECT_EQ(Tracked::alive, 1);
    raw->release();
    EXPECT_EQ(Tracked::alive, 0);
}

#if defined(__GNUC__) && !defined(_MSC_VER)
// Under the Itanium C++ ABI a pointer to a virtual member holds 1 + its byte
// offset in the dispatch table; the destructor takes the first two entries.
template <class M>
std::ptrdiff_t slotOf(M m)
{
    std::ptrdiff_t raw;
    std::memcpy(&raw, &m, sizeof raw);
    return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(Object, DispatchSlotsKeepTheirFixedOrder)
{
    EXPECT_EQ(slotOf(&sx::Object::refCount), 2);
    EXPECT_EQ(slotOf(&sx::Object::release), 3);
    EXPECT_EQ(slotOf(&sx::Object::clone), 4);
    EXPECT_EQ(slotOf(&sx::Object::retain), 5);
}
#endif

} // namespace
