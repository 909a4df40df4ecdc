#include "canvas/core/CanvasDisplayState.h"
#include "model/core/GuideLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasDisplayState, OptionsFollowTheEditMode)
{
    CanvasDisplayState canvas;
    EXPECT_EQ(canvas.editMode(), 1);
    canvas.displayOptions().setOn(true, 9, 2);  // hint guides only in edit mode 2
    EXPECT_FALSE(canvas.isDisplayOptionOn(9));
    canvas.setEditMode(2);
    EXPECT_TRUE(canvas.isDisplayOptionOn(9));
    EXPECT_FALSE(canvas.isDisplayOptionOn(38));
    EXPECT_FALSE(canvas.isDisplayOptionOn(-1));
    canvas.displayOptions().setSnapOn(true, 4, 3);
    EXPECT_TRUE(canvas.isDisplayOptionOn3(4));
    EXPECT_FALSE(canvas.isDisplayOptionOn2(4));
    canvas.displayOptions().setOn(false, 9, 2);
    EXPECT_EQ(canvas.displayOptions().showMask(9), 0u);
}

TEST(CanvasDisplayState, GuidesAskTheCanvas)
{
    CanvasDisplayState canvas;
    bxGuideLine hint = bxGuideLine::create(QPointF(), QPointF(0, 100), bxSnaps::Vertical, gsGlyphGuideline);
    hint.setHint(true);
    EXPECT_TRUE(hint.isHiddenOn(&canvas));
    canvas.displayOptions().setOn(true, 9, 1);
    EXPECT_FALSE(hint.isHiddenOn(&canvas));
}

} // namespace
