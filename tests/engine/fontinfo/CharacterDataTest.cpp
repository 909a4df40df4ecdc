#include "engine/fontinfo/CharacterData.h"

#include <gtest/gtest.h>

#include "engine/fontinfo/CodePage.h"
#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/UnicodeRanges.h"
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
