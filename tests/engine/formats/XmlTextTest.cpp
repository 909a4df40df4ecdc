#include <gtest/gtest.h>

#include <locale>

#include "engine/formats/XmlText.h"

TEST(XmlTextTest, NumberAttributeForm)
{
    struct Case {
        double v;
        const char* expect;
    };
    for (const Case& c : {Case{12.0, "12"}, Case{12.5, "12.5"}, Case{1.0000001, "1."}, Case{0.0000001, "0."},
                          Case{-0.0, "0"}, Case{-3.25, "-3.25"},
                          // Whole values outside 32 bits keep every digit.
                          Case{2147483647.0, "2147483647"}, Case{2147483648.0, "2147483648"},
                          Case{-2147483648.0, "-2147483648"}, Case{-2147483649.0, "-2147483649"},
                          Case{1e12, "1000000000000"}, Case{-4294967296.0, "-4294967296"},
                          Case{9007199254740993.0, "9007199254740992"}})
        EXPECT_EQ(xml::numberAttributeForm(c.v), c.expect) << c.v;
    EXPECT_EQ(xml::writeAttribute("n", 12.0), " n=\"12\"");
    EXPECT_EQ(xml::writeAttribute("n", 12.5, "%"), " n=\"12.5%\"");
}

TEST(XmlTextTest, FormatNumberWithDecimals)
{
    struct Case {
        double v;
        uint32_t decimals;
        const char* expect;
    };
    for (const Case& c : {Case{3.14159, 2, "3.14"}, Case{2.0, 5, "2"}, Case{-0.0, 3, "0"}, Case{2.5, 3, "2.5"},
                          Case{0.0004, 3, "0."}, Case{412.46, 1, "412.5"}, Case{1.0 / 3, 0, "0.333333"}})
        EXPECT_EQ(xml::formatNumber(c.v, c.decimals), c.expect) << c.v << " " << c.decimals;
}

namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

} // namespace

TEST(XmlTextTest, NumbersIgnoreTheProcessLocale)
{
    // The application installs a locale from the environment; a comma
    // decimal point must not reach the files.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = xml::numberAttributeForm(2.5);
    std::locale::global(saved);
    EXPECT_EQ(text, "2.5");
}
