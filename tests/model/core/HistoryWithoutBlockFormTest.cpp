// Kinds that keep history but have no block form yet write nothing to their
// snapshots: restoring one must fail rather than report a success that
// brought nothing back.

#include "model/core/HistObject.h"
#include "model/glyph/Glyph.h"
#include "model/layer/Layer.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeImpl.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(HistoryWithoutBlockForm, RestoringAShapeSnapshotFailsAndKeepsTheValue)
{
    bxShape shape = bxShape::create();
    shape.setOpacity(0.5);
    HistObjectImpl* history = shape.shapeImpl();
    history->createHistoryState(1);
    shape.setOpacity(0.25);
    history->createHistoryState(2);
    EXPECT_FALSE(history->restoreHistoryState(1));
    EXPECT_EQ(history->historyIndex(), 2);  // still where it was
    EXPECT_DOUBLE_EQ(shape.opacity(), 0.25);
}

TEST(HistoryWithoutBlockForm, EveryKindWithoutAFormRefusesItsSnapshots)
{
    const std::pair<const char*, std::function<bxObject()>> kinds[] = {
        {"shape", [] { return bxObject(bxShape::create()); }},
        {"shape data", [] { return bxObject(bxShapeData::create()); }},
        {"layer", [] { return bxObject(bxLayer::create(QStringLiteral("l"))); }},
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
