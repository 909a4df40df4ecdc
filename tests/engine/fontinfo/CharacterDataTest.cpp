#include "engine/fontinfo/CharacterData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/fontinfo/CodePage.h"
#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/UnicodeRanges.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/fontinfo/ScratchFolder.h"

namespace {

class CharacterData : public ScratchFolder {};

TEST_F(CharacterData, UserFoldersComeFirstAndEachFileKindLoadsOnce)
{
    write("user/encoding/a.enc", "%%BRAXEL ENCODING: 1;Standard\nA 65\n");
    write("user/codepage/a.cpg", "%%BRAXEL CODEPAGE: 1;Latin\n0x41 0x41\n");
    write("user/data/alias.dat", "wrong header\nfi f_i\n");  // refused: the next folder's file loads
    write("user/data/vendor.dat", "%%BRAXEL OPENTYPE VENDOR CODES\nUSER User\n");
    write("app/encoding/b.enc", "%%BRAXEL ENCODING: 2;Standard\nB 66\n");
    write("app/encoding/c.enc", "%%BRAXEL ENCODING: 3;Apple\n%%GROUP: Mac\n");
    write("app/codepage/b.cpg", "%%BRAXEL CODEPAGE: 2;Greek\n%%GROUP: ISO\n");
    write("app/data/alias.dat", "%%BRAXEL ALIASES\nfi f_i\n");
    write("app/data/vendor.dat", "%%BRAXEL OPENTYPE VENDOR CODES\nAPPV App\n");
    write("app/data/uranges.dat", "%%BRAXEL UNICODE RANGES\n0, 0x7F, Basic Latin\n");

    sx::loadCharacterData({root + "/user", root + "/missing", root + "/app"});

    const sx::EncodingRegistry& registry = sx::EncodingRegistry::global();
    ASSERT_EQ(registry.encodings().size(), 2u);
    EXPECT_EQ(registry.encodingAt(0)->name, "Apple");  // sorted: grouped first
    EXPECT_EQ(registry.encodingByName("Standard")->id, 1);
    EXPECT_EQ(registry.encodingAt(1)->position, 1);
    const sx::CodePageRegistry& codePages = sx::CodePageRegistry::global();
    ASSERT_EQ(codePages.codePages().size(), 2u);
    EXPECT_EQ(codePages.codePageAt(0)->name, "Greek");
    EXPECT_EQ(registry.findAlias("fi", 0, false), 0);
    EXPECT_EQ(registry.vendorCodes(), (std::map<std::string, std::string>{{"USER", "User"}}));
    ASSERT_EQ(sx::unicodeRanges().size(), 1u);
    EXPECT_EQ(sx::unicodeRanges()[0].name, "Basic Latin");
}

}  // namespace

namespace {

TEST(ShippedCharacterData, LoadsAsADataFolder)
{
    std::ifstream names(BRAXEL_SOURCE_DIR "/engine/model/names/data/standard.nam");
    ASSERT_TRUE(sx::GlyphNames::global().readNameTable(names));
    sx::loadCharacterData({BRAXEL_SOURCE_DIR "/engine/fontinfo"});

    const sx::EncodingRegistry& registry = sx::EncodingRegistry::global();
    EXPECT_GE(registry.encodings().size(), 30u);
    const sx::Encoding* western = registry.encodingByName("Windows 1252 Western");
    ASSERT_NE(western, nullptr);
    EXPECT_EQ(western->id, 1252);
    EXPECT_EQ(western->windowsCharset, 0);
    EXPECT_EQ(western->nameAt(0x80), "Euro");
    EXPECT_EQ(western->codeOfUnicode(0xE9), 0xE9);
    const sx::Encoding* standard = registry.encodingByName("Adobe Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->nameAt(39), "quoteright");
    EXPECT_EQ(registry.encodingAt(0)->group, "Adobe");  // sorted by group
    EXPECT_GT(registry.findAlias("Aacute", 0, false), -1);

    const sx::CodePage* mac = sx::CodePageRegistry::global().codePageByName("Mac OS Roman");
    ASSERT_NE(mac, nullptr);
    EXPECT_EQ(mac->unicodeAt(0xBD), 0x03A9);
    EXPECT_EQ(mac->unicodeAt(0x41), 0x41);

    const int32_t latin = sx::unicodeRangeIndex("Basic Latin");
    ASSERT_EQ(latin, 0);
    EXPECT_EQ(sx::unicodeRanges()[0].last, 0x7F);
    EXPECT_GE(sx::unicodeRangeIndex("Cyrillic"), 1);
}

}  // namespace
