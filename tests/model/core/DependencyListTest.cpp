// Dependency links keep the order they were made in through removals, and
// stay lookups however many a shared object gathers.

#include "model/core/DependencyList.h"
#include "model/core/ObjectImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Plain : public ObjectImpl {
public:
    int type() const override { return 701; }
};

TEST(DependencyList, OrderSurvivesRemovalsAtEverySize)
{
    for (int n : {3, 16, 17, 40, 1000}) {
        std::vector<std::unique_ptr<Plain>> objects;
        DependencyList list;
        QList<ObjectImpl*> expected;
        for (int i = 0; i < n; ++i) {
            objects.push_back(std::make_unique<Plain>());
            list.append(objects.back().get());
            expected.append(objects.back().get());
        }
        // Remove every third entry, then the last one, then append again.
        for (int i = 0; i < n; i += 3) {
            EXPECT_TRUE(list.remove(objects[size_t(i)].get())) << n;
            expected.removeOne(objects[size_t(i)].get());
        }
        EXPECT_FALSE(list.remove(objects[0].get())) << n;  // gone already
        ObjectImpl* last = expected.takeLast();
        list.remove(last);
        list.append(objects[0].get());
        expected.append(objects[0].get());
        EXPECT_EQ(list.toList(), expected) << n;
        EXPECT_EQ(list.size(), expected.size()) << n;
        for (const auto& o : objects)
            EXPECT_EQ(list.contains(o.get()), expected.contains(o.get())) << n;
        EXPECT_FALSE(list.contains(nullptr));
        // Emptied entry by entry, with compactions on the way.
        for (ObjectImpl* o : expected)
            EXPECT_TRUE(list.remove(o)) << n;
        EXPECT_TRUE(list.isEmpty()) << n;
        EXPECT_TRUE(list.toList().isEmpty()) << n;
    }
}

// Random appends and removals against a plain list: the index must keep
// answering through growth, removals inside probe runs and shrinking back
// under the indexing threshold.
TEST(DependencyList, AgreesWithAPlainListUnderRandomChanges)
{
    std::vector<std::unique_ptr<Plain>> pool;
    for (int i = 0; i < 600; ++i)
        pool.push_back(std::make_unique<Plain>());
    DependencyList list;
    QList<ObjectImpl*> expected;
    quint32 seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 8) % 600u; };
    for (int step = 0; step < 20000; ++step) {
        ObjectImpl* o = pool[next()].get();
        // Mostly grow in the first half, mostly shrink in the second.
        const bool grow = (step / 5000) % 2 == 0 ? next() % 4 != 0 : next() % 4 == 0;
        if (grow && !expected.contains(o)) {
            list.append(o);
            expected.append(o);
        } else {
            EXPECT_EQ(list.remove(o), expected.removeOne(o)) << step;
        }
        if (step % 997 == 0) {
            ASSERT_EQ(list.toList(), expected) << step;
            for (const auto& p : pool)
                ASSERT_EQ(list.contains(p.get()), expected.contains(p.get())) << step;
        }
    }
    EXPECT_EQ(list.toList(), expected);
    EXPECT_EQ(list.size(), expected.size());
}

TEST(DependencyList, ObjectsMirrorTheirLinks)
{
    Plain shared;
    std::vector<std::unique_ptr<Plain>> users;
    for (int i = 0; i < 50; ++i) {
        users.push_back(std::make_unique<Plain>());
        users.back()->depended(&shared);
        users.back()->depended(&shared);  // once only
    }
    EXPECT_EQ(shared.dependents().size(), 50);
    users[10]->independed(&shared);
    EXPECT_FALSE(shared.hasDependent(users[10].get()));
    EXPECT_FALSE(users[10]->dependsOn(&shared));
    EXPECT_EQ(shared.dependents().size(), 49);
    EXPECT_EQ(shared.dependents().at(10), users[11].get());  // order kept
    shared.independedAll();
    for (const auto& user : users)
        EXPECT_TRUE(user->dependencies().isEmpty());
}

} // namespace
