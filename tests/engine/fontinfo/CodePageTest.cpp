#include "engine/fontinfo/BuiltinCodePages.h"
#include "engine/fontinfo/CodePage.h"
#include "engine/fontinfo/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

class CodePageFolders : public ScratchFolder {};

sx::CodePage readPage(const std::string& text, bool expected = true)
{
    std::istringstream in(text);
    sx::CodePage page;
    EXPECT_EQ(page.read(in), expected) << text;
    return page;
}

TEST(CodePageFile, FirstPageAndFurtherPages)
{
    const sx::CodePage page = readPage("%%BRAXEL CODEPAGE: 932 ;  Japanese \r\r\n"
                                       "%%GROUP: Windows\n"
                                       "%%Source: test\n"
                                       "0x41 0x0041\n"
                                       "0x80 0x20AC\n"
                                       "0x8140 0x3000\n"
                                       "0x8141 12289\n"
                                       "0x41 0x0061\n"       // a later line replaces
                                       "0x42\n"              // one number: ignored
                                       "-1 0x30\n"           // negative code: ignored
                                       "0x1000000 0x30\n"    // beyond three bytes: ignored
                                       "0xFFFFFF 0x31\n"
                                       "bad line\n");
    EXPECT_EQ(page.id, 932);
    EXPECT_EQ(page.name, "Japanese");
    EXPECT_EQ(page.group, "Windows");
    EXPECT_EQ(page.source, "test");
    EXPECT_EQ(page.firstPage()[0x41], 0x61);
    EXPECT_EQ(page.firstPage()[0x80], 0x20AC);
    EXPECT_EQ(page.firstPage()[0x42], 0);
    ASSERT_EQ(page.furtherPages().size(), 2u);
    EXPECT_EQ(page.furtherPages()[0].high, 0x81);
    EXPECT_EQ(page.furtherPages()[0].values[0x40], 0x3000);
    EXPECT_EQ(page.furtherPages()[1].high, 0xFFFF);
    EXPECT_EQ(page.unicodeAt(0x8141), 12289);
    EXPECT_EQ(page.unicodeAt(0xFFFFFF), 0x31);
    EXPECT_EQ(page.unicodeAt(0x9000), 0);
    EXPECT_EQ(page.unicodeAt(-3), 0);

    readPage("%%BRAXEL CODEPAGE: 1 no semicolon\n0x41 0x41\n", false);
    readPage("%%BRAXEL ENCODING: 1;X\n", false);
}

TEST(CodePageOrder, NamesStartingIBMSortWithTheIbmGroup)
{
    auto make = [](const char* name, const char* group) {
        sx::CodePage page;
        page.name = name;
        page.group = group;
        return page;
    };
    std::vector<sx::CodePage> list = {make("Symbol", ""), make("MS-DOS Latin", ""), make("Zed", "IBM"),
                                      make("Western", "Windows"), make("Arabic", "ISO"), make("Baltic", "")};
    std::stable_sort(list.begin(), list.end(), sx::CodePage::lessThan);
    std::vector<std::string> names;
    for (const auto& page : list)
        names.push_back(page.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Baltic", "MS-DOS Latin", "Zed", "Arabic", "Western", "Symbol"}));
}

TEST_F(CodePageFolders, ReadsOnlyCpgFilesAndKeepsTheFirstName)
{
    write("user/a.cpg", "%%BRAXEL CODEPAGE: 1;Latin\n0x41 0x100\n");
    write("user/b.CPG", "%%BRAXEL CODEPAGE: 2;Upper\n");
    write("user/c.txt", "%%BRAXEL CODEPAGE: 3;Text\n");
    write("app/nested/a.cpg", "%%BRAXEL CODEPAGE: 4;Latin\n0x41 0x200\n");
    write("app/g.cpg", "%%BRAXEL CODEPAGE: 5;Greek\n%%GROUP: ISO\n");

    sx::CodePageRegistry registry;
    registry.loadCodePageFolder(root + "/user");
    registry.loadCodePageFolder(root + "/app");
    registry.sortCodePages();
    ASSERT_EQ(registry.codePages().size(), 2u);
    EXPECT_EQ(registry.codePageAt(0)->name, "Greek");
    int32_t position = -7;
    const sx::CodePage* latin = registry.codePageByName("Latin", &position);
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(latin->position, 1);
    EXPECT_EQ(latin->unicodeAt(0x41), 0x100);
    position = -7;
    EXPECT_EQ(registry.codePageByName("Text", &position), nullptr);
    EXPECT_EQ(position, -7);  // written only when found
    EXPECT_EQ(registry.codePageAt(2), nullptr);
}

TEST(BuiltinCodePages, TablesBitsAndLookups)
{
    const sx::BuiltinCodePage* windows = sx::builtinCodePage(0);
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->bit, 0);
    EXPECT_EQ(sx::codePageCodeOf(windows, 0x20AC), 0x80);
    EXPECT_EQ(sx::codePageCodeOf(windows, 0x0100), 0xFFFF);
    EXPECT_EQ(sx::codePageCodeOf(nullptr, 0x41), 0xFFFF);
    EXPECT_EQ(sx::codePageUnicodeAt(windows, 0x81), 0x81);  // undefined: its own value
    EXPECT_EQ(sx::codePageUnicodeAt(windows, 0x8E), 0x8E);
    EXPECT_EQ(sx::codePageUnicodeAt(windows, 0x02), -1);
    EXPECT_EQ(sx::codePageUnicodeAt(windows, 0xE9), 0xE9);
    EXPECT_EQ(sx::codePageUnicodeAt(nullptr, 0x41), -1);
    // Indices and codes outside the tables never reach them.
    EXPECT_EQ(sx::builtinCodePage(-1), nullptr);
    EXPECT_EQ(sx::builtinCodePage(28), nullptr);
    EXPECT_EQ(sx::codePageUnicodeAt(windows, 256), -1);
    EXPECT_EQ(sx::codePageUnicodeAt(windows, -1), -1);

    const struct {
        int32_t index, bit, code, unicode;
    } samples[] = {
        {1, 1, 0x8A, 0x0160},  {2, 2, 0xC0, 0x0410},  {3, 3, 0xAA, 0xF8F9},  {5, 5, 0x80, 0x80},
        {5, 5, 0xCA, 0x05BA},  {5, 5, 0xD4, 0xF888},  {5, 5, 0xDF, 0xF893},  {6, 6, 0xC0, 0xF898},
        {7, 7, 0xA5, 0xF8FD},  {9, 29, 0xBD, 0x2126}, {9, 29, 0x80, 0x00C4}, {9, 29, 0x41, 0x41},
        {10, 65535, 0xC1, 0x0430}, {12, 63, 0x80, 0x00C7}, {13, 65535, 0xC1, 0x41}, {19, 56, 0xD5, 0xF8BB},
        {25, 48, 0x85, 0x85},  {27, 65535, 0x41, 0xF041},
    };
    for (const auto& s : samples) {
        const sx::BuiltinCodePage* table = sx::builtinCodePage(s.index);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->bit, s.bit) << s.index;
        EXPECT_EQ(sx::codePageUnicodeAt(table, s.code), s.unicode) << s.index << " " << s.code;
    }
}

TEST(BuiltinCodePages, BitNames)
{
    EXPECT_STREQ(sx::builtinCodePageName(9), " Macintosh Character Set (US Roman)");
    EXPECT_STREQ(sx::builtinCodePageName(0), "1252 Latin 1");
    EXPECT_STREQ(sx::builtinCodePageName(25), "869 IBM Greek");
    EXPECT_EQ(sx::builtinCodePageName(10), nullptr);
    EXPECT_EQ(sx::builtinCodePageName(40), nullptr);
    EXPECT_STREQ(sx::codePageBitName(31), " Symbol Character Set");
    EXPECT_STREQ(sx::codePageBitName(63), "437 US");
    EXPECT_EQ(sx::codePageBitName(9), nullptr);
}

}  // namespace
