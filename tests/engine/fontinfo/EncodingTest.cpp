#include "engine/fontinfo/Encoding.h"
#include "engine/fontinfo/EncodingRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/model/names/GlyphNames.h"
#include "engine/fontinfo/ScratchFolder.h"

namespace {

class EncodingFolders : public ScratchFolder {};

class EncodingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::istringstream table("%%BRAXEL NAMETABLE\n0x0020 space\n0x0021 exclam\n0x0041 A\n0x0042 B\n0x0043 C\n");
        ASSERT_TRUE(sx::GlyphNames::global().readNameTable(table));
    }

    static sx::Encoding read(const std::string& text, bool expected = true)
    {
        std::istringstream in(text);
        sx::Encoding encoding;
        EXPECT_EQ(encoding.read(in), expected) << text;
        return encoding;
    }
};

TEST_F(EncodingFile, HeaderDirectivesAndRunningCodes)
{
    const sx::Encoding e = read("%%BRAXEL ENCODING:  1252 ; Windows Western \r\n"
                                "%%GROUP: Windows\r\n"
                                "%%Source:  the code page table \n"
                                "%!Windows Charset: 238\n"
                                "% a comment\n"
                                "\n"
                                "space\n"
                                "exclam 33\n"
                                "A 65 ignored fields\n"
                                "B\n"
                                "C 40\n"
                                "a.sc 0x80\n"
                                "b.sc 0201\n");
    EXPECT_EQ(e.id, 1252);
    EXPECT_EQ(e.name, "Windows Western");
    EXPECT_EQ(e.group, "Windows");
    EXPECT_EQ(e.source, "the code page table");
    EXPECT_EQ(e.windowsCharset, 238);
    EXPECT_EQ(e.codeOfName("space"), 0);
    EXPECT_EQ(e.codeOfName("exclam"), 33);
    EXPECT_EQ(e.codeOfName("A"), 65);
    EXPECT_EQ(e.codeOfName("B"), 66);
    EXPECT_EQ(e.codeOfName("C"), 67);  // a lower code never sends the count back
    EXPECT_EQ(e.codeOfName("a.sc"), 0x80);
    EXPECT_EQ(e.codeOfName("b.sc"), 0201);
    EXPECT_EQ(e.lastCode(), 0201);
    EXPECT_EQ(e.nameAt(33), "exclam");
    EXPECT_EQ(e.nameAt(34), "");
    EXPECT_EQ(e.nameAt(-1), "");
    EXPECT_EQ(e.unicodeAt(65), 0x41);
    EXPECT_EQ(e.unicodeAt(0x80), -1);  // a.sc has no Unicode value
    EXPECT_TRUE(e.hasUnicode(0x43));
    EXPECT_EQ(e.codeOfUnicode(0x43), 67);
    EXPECT_TRUE(e.hasCode(0));
    EXPECT_FALSE(e.hasCode(-5));
    EXPECT_FALSE(e.hasName(""));
    EXPECT_FALSE(e.hasName("never-seen-name"));
    EXPECT_EQ(e.codeOfName("never-seen-name"), -1);
}

TEST_F(EncodingFile, DuplicatesSeparatorsAndLongLines)
{
    const sx::Encoding e = read("%%BRAXEL ENCODING: 7;Dup\n"
                                "space,32;junk\n"
                                "A;65\n"
                                "space 70\n"  // duplicate: no code, but its code still counts
                                "B\n"
                                "exclam x\n" // a code that is no number keeps the count
                                "C\n" +
                                std::string(511, 'x') + "\nlost 200\n");
    EXPECT_EQ(e.codeOfName("space"), 32);
    EXPECT_EQ(e.codeOfName("A"), 65);
    EXPECT_EQ(e.codeOfName("B"), 70);
    EXPECT_EQ(e.codeOfName("exclam"), 71);
    EXPECT_EQ(e.codeOfName("C"), 72);
    EXPECT_FALSE(e.hasName("lost"));  // the long line ended the file
    EXPECT_EQ(e.size(), 5u);
    EXPECT_EQ(e.windowsCharset, -1);
}

TEST_F(EncodingFile, FilesWithoutTheHeaderAreRefused)
{
    read("%%BRAXEL ENCODING 1;X\nA\n", false);
    read("%%BRAXEL ENCODING: 1 X\nA\n", false);
    read("", false);
    std::istringstream bad;
    bad.setstate(std::ios::failbit);
    sx::Encoding e;
    EXPECT_FALSE(e.read(bad));
}

TEST(EncodingOrder, GroupedFirstThenByName)
{
    auto make = [](const char* name, const char* group) {
        sx::Encoding e;
        e.name = name;
        e.group = group;
        return e;
    };
    std::vector<sx::Encoding> list = {make("Zeta", ""), make("Beta", "Mac"), make("Alpha", ""),
                                      make("Gamma", "Mac"), make("Omega", "ISO")};
    std::stable_sort(list.begin(), list.end(), sx::Encoding::lessThan);
    std::vector<std::string> names;
    for (const auto& e : list)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Omega", "Beta", "Gamma", "Alpha", "Zeta"}));
}

TEST_F(EncodingFolders, FirstFolderWinsAndTheListSorts)
{
    write("user/encoding/std.enc", "%%BRAXEL ENCODING: 1;Standard\nA 65\n");
    write("user/encoding/sub/own.txt", "%%BRAXEL ENCODING: 9;Own\n%%GROUP: Custom\nB\n");
    write("user/encoding/readme.txt", "not an encoding\n");
    write("app/encoding/std.enc", "%%BRAXEL ENCODING: 2;Standard\nB 66\n");
    write("app/encoding/mac.enc", "%%BRAXEL ENCODING: 3;Mac Roman\n%%GROUP: Mac\nA\n");

    sx::EncodingRegistry registry;
    registry.loadEncodingFolder(root + "/user/encoding");
    registry.loadEncodingFolder(root + "/app/encoding");
    registry.loadEncodingFolder(root + "/missing");
    registry.sortEncodings();
    ASSERT_EQ(registry.encodings().size(), 3u);
    EXPECT_EQ(registry.encodingAt(0)->name, "Own");
    EXPECT_EQ(registry.encodingAt(1)->name, "Mac Roman");
    EXPECT_EQ(registry.encodingAt(2)->name, "Standard");
    EXPECT_EQ(registry.encodingAt(2)->position, 2);
    EXPECT_EQ(registry.encodingAt(3), nullptr);
    EXPECT_EQ(registry.encodingAt(-1), nullptr);
    int32_t position = 99;
    const sx::Encoding* standard = registry.encodingByName("Standard", &position);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(standard->id, 1);  // the user's file
    EXPECT_EQ(registry.encodingByName("standard", &position), nullptr);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(registry.encodingNameById(3), "Mac Roman");
    EXPECT_EQ(registry.encodingNameById(4), "");
    EXPECT_EQ(registry.encodingPosition("Own"), 0);
}

TEST(VendorCodes, CodeAndNameLines)
{
    std::istringstream in("%%BRAXEL OPENTYPE VENDOR CODES\r\n"
                          "% comment\n"
                          "XYZW  Example Foundry \n"
                          "ONLY\n"
                          "TAB\t\n"
                          "\n"
                          "ADBE\tAdobe\n"
                          "XYZW Second Name\n");
    sx::EncodingRegistry registry;
    ASSERT_TRUE(registry.loadVendorCodes(&in));
    EXPECT_EQ(registry.vendorCodes(), (std::map<std::string, std::string>{{"ADBE", "Adobe"},
                                                                          {"XYZW", "Second Name"}}));
    std::istringstream again("%%BRAXEL OPENTYPE VENDOR CODES\nNEW1 New\n");
    EXPECT_FALSE(registry.loadVendorCodes(&again));
    EXPECT_EQ(registry.vendorCodes().count("NEW1"), 0u);

    sx::EncodingRegistry other;
    std::istringstream wrong("%%BRAXEL ALIASES\nXYZW Name\n");
    EXPECT_FALSE(other.loadVendorCodes(&wrong));
    EXPECT_FALSE(other.loadVendorCodes(nullptr));
    std::istringstream trailing("%%BRAXEL OPENTYPE VENDOR CODES\nXYZW  Name  ");
    EXPECT_TRUE(other.loadVendorCodes(&trailing));
    EXPECT_EQ(other.vendorCodes().at("XYZW"), "Name  ");  // kept as written
}

}  // namespace
