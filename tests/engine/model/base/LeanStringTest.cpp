#include "engine/model/base/LeanString.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(LeanString, ReadsAndComparesLikeItsText)
{
    sx::LeanString name;
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(name.str(), "");
    EXPECT_STREQ(name.c_str(), "");
    name = std::string("hr01");
    EXPECT_EQ(name, "hr01");
    EXPECT_EQ(std::string("hr01"), name);
    EXPECT_NE(name, std::string("hr02"));
    EXPECT_EQ(name.size(), 4u);
    const std::string& text = name;
    EXPECT_EQ(text, "hr01");
    std::ostringstream out;
    out << name;
    EXPECT_EQ(out.str(), "hr01");
}

TEST(LeanString, AnEmptyTextHoldsNothingAndCopiesAreIndependent)
{
    sx::LeanString a("top");
    sx::LeanString b = a;
    b = "bottom";
    EXPECT_EQ(a, "top"); // a deep copy, not a shared text
    EXPECT_EQ(b, "bottom");
    b = std::string();
    EXPECT_TRUE(b.empty()); // assigning "" drops the text
    EXPECT_EQ(b, sx::LeanString());
    const sx::LeanString& same = a;
    a = same;
    EXPECT_EQ(a, "top");
    sx::LeanString moved = std::move(a);
    EXPECT_EQ(moved, "top");
    moved.clear();
    EXPECT_TRUE(moved.empty());
}

} // namespace
