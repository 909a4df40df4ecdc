// Kinds that keep history but have no block form yet write nothing to their
// snapshots: restoring one must fail rather than report a success that
// brought nothing back.

#include "model/core/HistObject.h"
#include "model/glyph/Glyph.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(HistoryWithoutBlockForm, EveryKindWithoutAFormRefusesItsSnapshots)
{
    const std::pair<const char*, std::function<bxObject()>> kinds[] = {
        {"glyph", [] { return bxObject(bxGlyph::create(QStringLiteral("a"))); }},
    };
    for (const auto& kind : kinds) {
        const bxObject object = kind.second();
        auto* history = dynamic_cast<HistObjectImpl*>(object.impl());
        ASSERT_NE(history, nullptr) << kind.first;
        history->createHistoryState(1);
        history->createHistoryState(2);
        EXPECT_FALSE(history->restoreHistoryState(1)) << kind.first;
        EXPECT_FALSE(history->reloadCurrentState()) << kind.first;
    }
}

} // namespace
