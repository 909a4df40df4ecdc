// The EOT writer against real fonts: libeot (through our EOT reader) unwraps
// what it writes, eotinfo from Debian's eot-utils reads its header, and
// fontTools gives the values the header must carry.

#include "engine/formats/import/FontImporter.h"
#include "engine/formats/webfonts/EotEncoder.h"
#include "engine/formats/webfonts/EotReader.h"
#include "engine/formats/webfonts/EotWriter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/FontFace.h"
#include "engine/opentype/Exception.h"
#include "../../opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sfnt_test;

namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The header's fixed fields and names as text, read from our bytes, in the
// form the fontTools program below prints them from the font.
std::string headerText(const std::vector<uint8_t>& eot)
{
    std::ostringstream s;
    for (int i = 0; i < 10; ++i)
        s << int(eot[16 + i]) << (i < 9 ? " " : "\n");
    s << int(eot[26]) << " " << int(eot[27]) << " " << le32(eot, 28) << " " << le16(eot, 32) << "\n";
    for (size_t at = 36; at < 60; at += 4)
        s << le32(eot, at) << " ";
    s << le32(eot, 60) << "\n";
    size_t at = 80;
    for (int i = 0; i < 4; ++i) {
        at += 2;  // padding
        const uint16_t size = le16(eot, at);
        at += 2;
        std::string name;
        for (size_t k = 0; k < size; k += 2)
            name += char(eot[at + k]);  // the test fonts' names are ASCII
        s << name << "\n";
        at += size;
    }
    return s.str();
}

std::string expectedHeaderText(const std::string& path)
{
    return runFontTools("from fontTools.ttLib import TTFont\nf = TTFont('" + path + "')\no = f['OS/2']\n"
                        "p = o.panose\n"
                        "print(' '.join(str(getattr(p, a)) for a in ('bFamilyType', 'bSerifStyle', 'bWeight', "
                        "'bProportion', 'bContrast', 'bStrokeVariation', 'bArmStyle', 'bLetterForm', 'bMidline', "
                        "'bXHeight')))\n"
                        "print(1, o.fsSelection & 1, o.usWeightClass, o.fsType)\n"
                        "print(o.ulUnicodeRange1, o.ulUnicodeRange2, o.ulUnicodeRange3, o.ulUnicodeRange4, "
                        "o.ulCodePageRange1, o.ulCodePageRange2, f['head'].checkSumAdjustment)\n"
                        "for i in (1, 2, 5, 4): print(f['name'].getDebugName(i))\n");
}

TEST(EotWriter, RealFontsWrapAndUnwrapWithXorOnOrOff)
{
    for (const char* path : {kDejaVu, kNoto}) {
        const std::vector<uint8_t> sfnt = readFile(path);
        const std::string expected = expectedHeaderText(path);
        for (bool xorData : {false, true}) {
            SCOPED_TRACE(std::string(path) + (xorData ? " xor" : " plain"));
            const std::vector<uint8_t> eot = eot::encode(sfnt, xorData);
            EXPECT_EQ(le32(eot, 0), eot.size());
            EXPECT_EQ(le32(eot, 4), sfnt.size());
            EXPECT_EQ(le32(eot, 8), 0x00020001u);
            EXPECT_EQ(le32(eot, 12), xorData ? 0x10000000u : 0u);
            EXPECT_EQ(le16(eot, 34), 0x504C);
            EXPECT_EQ(headerText(eot), expected);
            const size_t dataAt = eot.size() - sfnt.size();
            EXPECT_EQ(eot[dataAt], xorData ? sfnt[0] ^ 0x50 : sfnt[0]);

            // libeot gives the very font back.
            EXPECT_TRUE(eot::decode(eot.data(), eot.size()) == sfnt);

            // eotinfo reads the same header (its flag words are not
            // reliable, so only the version and the names are compared).
            ScratchFile file("written.eot");
            writeFile(file.path, eot);
            const std::string info = commandOutput("eotinfo " + file.path);
            EXPECT_NE(info.find("Version:            0x00020001"), std::string::npos) << info;
            std::istringstream names(expected);
            std::string line;
            for (int skip = 0; skip < 3; ++skip)
                std::getline(names, line);
            for (const char* field : {"FamilyName:         ", "StyleName:          ", "VersionName:        ",
                                      "FullName:           "}) {
                std::getline(names, line);
                EXPECT_NE(info.find(field + line + "\n"), std::string::npos) << info;
            }

            // Another key, or the compression flag, and the font does not
            // come back.
            std::vector<uint8_t> otherKey = eot, compressed = eot;
            for (size_t i = dataAt; i < otherKey.size(); ++i)
                otherKey[i] ^= 0x01;
            compressed[12] |= 0x4;
            for (const std::vector<uint8_t>* damaged : {&otherKey, &compressed}) {
                try {
                    EXPECT_FALSE(eot::decode(damaged->data(), damaged->size()) == sfnt);
                } catch (const ot::Exception&) {
                }
            }
        }
    }
}

TEST(EotWriter, EmbeddingRightsDecide)
{
    std::vector<uint8_t> font = readFile(kDejaVu);
    const size_t fsType = be32(font, recordAt(findRecord(font, "OS/2")) + 8) + 8;
    struct Case {
        uint16_t fsType;
        bool written;
    } cases[] = {{0x0000, true}, {0x0002, false}, {0x0004, true}, {0x0008, true}, {0x0302, false}};
    for (const Case& c : cases) {
        put16(font, fsType, c.fsType);
        std::istringstream in(std::string(font.begin(), font.end()));
        std::ostringstream out, log;
        sx::setLogStream(&log);
        eot::Writer writer(sx::FontFace(nullptr, nullptr), "", &out, &in);
        sx::EOTExportOptions options;
        options.doCompression = false;
        const bool ok = writer.writeEotFile(sx::OTExportOptions(), options, false);
        sx::setLogStream(nullptr);
        EXPECT_EQ(ok, c.written) << c.fsType;
        if (c.written) {
            const std::string s = out.str();
            EXPECT_EQ(le16(std::vector<uint8_t>(s.begin(), s.end()), 32), c.fsType);
        } else {
            EXPECT_TRUE(out.str().empty());
            EXPECT_EQ(log.str(), "EOT font does not allow embedding.\n");
        }
    }
}

TEST(EotWriter, RefusesWhatIsNotATrueTypeFontWithOs2)
{
    for (const std::vector<uint8_t>& input : {std::vector<uint8_t>(100, 7), tinyFont()}) {
        std::istringstream in(std::string(input.begin(), input.end()));
        std::ostringstream out, log;
        sx::setLogStream(&log);
        sx::EOTExportOptions options;
        EXPECT_FALSE(eot::Writer(sx::FontFace(nullptr, nullptr), "", &out, &in).writeEotFile(sx::OTExportOptions(), options, false));
        sx::setLogStream(nullptr);
        EXPECT_TRUE(out.str().empty());
        EXPECT_EQ(log.str().rfind("Could not write EOT file", 0), 0u) << log.str();
    }
}

TEST(EotWriter, WritesTheFaceAndItsTrueTypeFile)
{
    sx::FontImporter job(kDejaVu);
    std::ostringstream importLog;
    sx::setLogStream(&importLog);
    ASSERT_TRUE(job.import(nullptr, 1));
    ScratchFile ttf("face.ttf");
    std::ostringstream out, log;
    sx::setLogStream(&log);
    eot::Writer writer(sx::FontFace(job.style(0), job.font(0)), ttf.path, &out);
    sx::EOTExportOptions options;  // compression and XOR on
    ASSERT_TRUE(writer.writeEotFile(sx::OTExportOptions(), options, false));
    sx::setLogStream(nullptr);
    EXPECT_EQ(log.str().find("without MicroType Express"), std::string::npos) << log.str();
    const std::string s = out.str();
    const std::vector<uint8_t> eot(s.begin(), s.end());
    EXPECT_EQ(le32(eot, 12), 0x10000004u);
    const std::vector<uint8_t> written = readFile(ttf.path);
    ASSERT_FALSE(written.empty());
    // The compressed data is the TrueType file's, compressed the same way.
    EXPECT_TRUE(eot == eot::encode(written, true, true));
}

TEST(EotWriter, StoresWhatItCannotCompressWithAWarning)
{
    // A CFF font: MicroType Express carries TrueType outlines only.
    const std::vector<uint8_t> font = readFile(kCantarell);
    std::istringstream in(std::string(font.begin(), font.end()));
    std::ostringstream out, log;
    sx::setLogStream(&log);
    sx::EOTExportOptions options;  // compression and XOR on
    const bool ok = eot::Writer(sx::FontFace(nullptr, nullptr), "", &out, &in).writeEotFile(sx::OTExportOptions(), options, false);
    sx::setLogStream(nullptr);
    ASSERT_TRUE(ok) << log.str();
    EXPECT_EQ(log.str().rfind("Warning: EOT font data written without MicroType Express compression: ", 0), 0u)
        << log.str();
    const std::string s = out.str();
    const std::vector<uint8_t> eot(s.begin(), s.end());
    EXPECT_EQ(le32(eot, 12), 0x10000000u);
    EXPECT_TRUE(eot::decode(eot.data(), eot.size()) == font);
}

}  // namespace
