// A kind that keeps history but has no block form writes nothing to its
// snapshots: restoring one must fail rather than report a success that
// brought nothing back.

#include "model/core/HistObject.h"

#include <gtest/gtest.h>

namespace {

// History without a stored form of its own.
class FormlessHistory : public HistObjectImpl {
public:
    int value = 0;
};

TEST(HistoryWithoutBlockForm, SnapshotsOfAKindWithoutAFormAreRefused)
{
    auto* impl = new FormlessHistory;
    bxObject object(impl);
    impl->value = 1;
    impl->createHistoryState(1);
    impl->value = 2;
    impl->createHistoryState(2);
    EXPECT_FALSE(impl->restoreHistoryState(1));
    EXPECT_FALSE(impl->reloadCurrentState());
    EXPECT_EQ(impl->historyIndex(), 2);
    object.release();
}

} // namespace
