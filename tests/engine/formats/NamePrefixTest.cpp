#include "engine/formats/NamePrefix.h"

#include <gtest/gtest.h>

TEST(NamePrefix, StripsPrefixAndSurroundingControlsAndSpaces)
{
    std::string rest = "untouched";
    EXPECT_FALSE(sx::stripNamePrefix("KERN_x", "_KERN_", rest));
    EXPECT_EQ(rest, "untouched");
    EXPECT_FALSE(sx::stripNamePrefix("_KE", "_KERN_", rest));
    ASSERT_TRUE(sx::stripNamePrefix("_KERN_ \tO_2ND \n", "_KERN_", rest));
    EXPECT_EQ(rest, "O_2ND");
    ASSERT_TRUE(sx::stripNamePrefix("_KERN_   ", "_KERN_", rest));
    EXPECT_EQ(rest, "");
}
