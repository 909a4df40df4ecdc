#include "model/package/Package.h"
#include "model/package/PackageGuideline.h"

#include <gtest/gtest.h>

namespace {

TEST(PackageGuideline, MovingTheGuideWritesTheMetric)
{
    const bxPackage package = bxPackage::create();
    const bxGuideLine xHeight = createPackageMetricGuide(package, GlyphGuidelineImpl::XHeight);
    ASSERT_TRUE(xHeight.isValid());
    EXPECT_EQ(xHeight.centerPoint(), QPointF(0, 500));
    EXPECT_EQ(xHeight.style(), gsBasicFontGuideline);
    EXPECT_TRUE(xHeight.isHorizontal());

    xHeight.setCoordinate(520);
    xHeight.updateOwner();
    EXPECT_EQ(package.packageImpl()->currentMaster()->xHeight, 520);
    EXPECT_EQ(package.packageImpl()->currentMaster()->ascender, 750);  // the others stay

    EXPECT_TRUE(createPackageMetricGuide(package, 3).isNull());
    EXPECT_TRUE(createPackageMetricGuide(bxPackage(), GlyphGuidelineImpl::Ascender).isNull());

    // Without its package the guide writes nothing.
    const bxGuideLine orphan = createPackageMetricGuide(package, GlyphGuidelineImpl::Ascender);
    orphan.setHost(bxObject());
    orphan.setCoordinate(800);
    orphan.updateOwner();
    EXPECT_EQ(package.packageImpl()->currentMaster()->ascender, 750);
}

} // namespace
