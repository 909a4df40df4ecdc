#pragma once
// Shared set-up of the engine font tests: a small standard name table in the
// process-wide glyph-name dictionary for the duration of one test.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"

namespace fonttest {

class WithNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::istringstream table("%%BRAXEL NAMETABLE\n"
                                 "0x0000 .null\n"
                                 "0x000D nonmarkingreturn\n"
                                 "0x0020 space\n"
                                 "0x0041 A\n"
                                 "0x0042 B\n"
                                 "0x0061 a\n"
                                 "0x0062 b\n"
                                 "0x00C5 Aring\n"
                                 "0x00C5 !Angstrom\n");
        ASSERT_TRUE(sx::GlyphNames::global().readNameTable(table));
    }
    void TearDown() override { sx::GlyphNames::global().clear(); }
};

// A font of new glyphs with these names, in this order.
inline sx::Ref<sx::Font> fontOf(std::initializer_list<const char*> names)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    for (const char* n : names)
        font->appendGlyph(new sx::Glyph(n));
    return font;
}

inline std::vector<std::string> namesOf(const sx::Font& font)
{
    std::vector<std::string> out;
    for (const sx::Glyph* g : font.glyphs())
        out.push_back(g ? g->name : "<null>");
    return out;
}

} // namespace fonttest
