#include "engine/opentype/tDsig.h"

#include "engine/opentype/FontFile.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

using namespace sfnt_test;

namespace {

TEST(Dsig, OneSignatureLayout)
{
    ot::FontFile font(readFile(kDejaVu));
    ASSERT_EQ(font.table(ot::tags::DSIG), nullptr);
    std::vector<uint32_t> order = font.tableOrder();
    std::vector<uint8_t> signature(1500);
    for (size_t i = 0; i < signature.size(); ++i)
        signature[i] = uint8_t(i * 7);
    font.addDsigSignature(signature);
    order.push_back(ot::tags::DSIG);
    EXPECT_EQ(font.tableOrder(), order);

    std::vector<uint8_t> table = font.table(ot::tags::DSIG)->bytes();
    ASSERT_EQ(table.size(), 1528u);
    EXPECT_EQ(be32(table, 0), 1u);                    // version
    EXPECT_EQ(table[4] << 8 | table[5], 1);          // numSignatures
    EXPECT_EQ(table[6] << 8 | table[7], 0);          // flags
    EXPECT_EQ(be32(table, 8), 1u);                    // format
    EXPECT_EQ(be32(table, 12), 1508u);                // block length
    EXPECT_EQ(be32(table, 16), 20u);                  // block offset
    EXPECT_EQ(be32(table, 20), 0u);                   // reserved words
    EXPECT_EQ(be32(table, 24), 1500u);                // signature length
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), table.begin() + 28));

    // fontTools reads the signed font's DSIG the same way.
    std::vector<uint8_t> written;
    ASSERT_TRUE(font.writeToBytes(written));
    const ScratchFile scratch("sfnt_dsig.bin");
    const std::string& path = scratch.path;
    writeFile(path, written);
    std::string out = runFontTools("from fontTools.ttLib import TTFont\n"
                                   "d = TTFont('" + path + "', checkChecksums=2)['DSIG']\n"
                                   "s = d.signatureRecords[0]\n"
                                   "print(d.ulVersion, d.usNumSigs, s.ulFormat, s.ulLength, s.ulOffset, len(s.pkcs7))\n");
    EXPECT_EQ(out, "1 1 1 1508 20 1500\n");
}

TEST(Dsig, NotoStubIsReplacedNotDoubled)
{
    ot::FontFile font(readFile(kNoto));
    auto* stub = font.loaded<ot::tDsig>(ot::tags::DSIG);
    ASSERT_NE(stub, nullptr);
    EXPECT_TRUE(stub->signatures.empty());
    const std::vector<uint32_t> order = font.tableOrder();

    font.addDsigSignature(std::vector<uint8_t>(40, 0x5A));
    EXPECT_EQ(font.tableOrder(), order);
    std::vector<uint8_t> written;
    ASSERT_TRUE(font.writeToBytes(written));
    ot::FontFile reread(written);
    EXPECT_EQ(reread.tableOrder(), order);
    auto* dsig = reread.loaded<ot::tDsig>(ot::tags::DSIG);
    ASSERT_NE(dsig, nullptr);
    ASSERT_EQ(dsig->signatures.size(), 1u);
    EXPECT_EQ(dsig->signatures[0].octets, std::vector<uint8_t>(40, 0x5A));
    EXPECT_EQ(dsig->signatures[0].offset, 20u);
}

TEST(Dsig, SeveralSignaturesFollowEachOther)
{
    ot::tDsig dsig;
    dsig.addSignature(std::vector<uint8_t>(3, 1));
    dsig.addSignature(std::vector<uint8_t>(5, 2));
    std::vector<uint8_t> bytes = dsig.bytes();
    ASSERT_EQ(bytes.size(), 8u + 24u + 11u + 13u);
    EXPECT_EQ(be32(bytes, 16), 32u);
    EXPECT_EQ(be32(bytes, 28), 32u + 11u);
    ot::tDsig back;
    back.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.signatures.size(), 2u);
    EXPECT_EQ(back.signatures[1].octets, std::vector<uint8_t>(5, 2));
}

}  // namespace
