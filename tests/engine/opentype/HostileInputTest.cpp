// Damaged fonts: every case must end in ot::Exception with the code that
// names the damage, never a read outside the data.

#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableServer.h"
#include "engine/opentype/tDsig.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sfnt_test;

namespace {

using Mutation = std::function<void(std::vector<uint8_t>&)>;

struct Case {
    const char* name;
    Mutation damage;
    uint32_t tableToLoad;  // 0: loading the directory must fail
    int code;
};

// Offset of a table's start inside the font.
size_t tableAt(const std::vector<uint8_t>& b, const char (&tag)[5])
{
    return tableSpan(b, tag).first;
}

// Offset of the cmap subtable of the first record with that platform and
// encoding.
size_t cmapSubtable(const std::vector<uint8_t>& b, uint16_t platform, uint16_t encoding)
{
    size_t cmap = tableAt(b, "cmap");
    uint16_t n = uint16_t((b[cmap + 2] << 8) | b[cmap + 3]);
    for (size_t i = 0; i < n; ++i) {
        size_t rec = cmap + 4 + 8 * i;
        if (((b[rec] << 8) | b[rec + 1]) == platform && ((b[rec + 2] << 8) | b[rec + 3]) == encoding)
            return cmap + be32(b, rec + 4);
    }
    return 0;
}

const Case kCases[] = {
    {"table count 0", [](auto& b) { put16(b, 4, 0); }, 0, ot::error::kBadTableCount},
    {"table count 257", [](auto& b) { put16(b, 4, 257); }, 0, ot::error::kBadTableCount},
    {"records past the file", [](auto& b) { put16(b, 4, uint16_t(b.size() / 16 + 1)); }, 0, ot::error::kBadTableCount},
    {"offset + length wraps 32 bits",
     [](auto& b) {
         put32(b, recordAt(0) + 8, 0xFFFFFFF0u);
         put32(b, recordAt(0) + 12, 0x20);
     },
     0, ot::error::kBadTableRecord},
    {"length past the end", [](auto& b) { put32(b, recordAt(2) + 12, uint32_t(b.size())); }, 0,
     ot::error::kBadTableRecord},
    {"duplicate tags", [](auto& b) { std::copy_n(b.begin() + recordAt(2), 4, b.begin() + recordAt(3)); }, 0,
     ot::error::kDuplicateTable},
    {"no head", [](auto& b) { b[recordAt(findRecord(b, "head")) + 3] = 'X'; }, 0, ot::error::kMissingTable},
    {"wrong sfnt magic", [](auto& b) { put32(b, 0, 0xDEADBEEF); }, 0, ot::error::kBadMagic},
    {"truncated directory", [](auto& b) { b.resize(20); }, 0, ot::error::kBadTableCount},
    {"wrong head magic", [](auto& b) { put32(b, tableAt(b, "head") + 12, 0); }, ot::tags::head, ot::error::kBadMagic},
    {"name record outside storage", [](auto& b) { put16(b, tableAt(b, "name") + 6 + 10, 0xFFF0); }, ot::tags::name,
     ot::error::kMalformed},
    {"name storage past the table", [](auto& b) { put16(b, tableAt(b, "name") + 4, 0xFFF0); }, ot::tags::name,
     ot::error::kMalformed},
    {"cmap f4 idRangeOffset outside the table",
     [](auto& b) {
         size_t f4 = cmapSubtable(b, 3, 1);
         uint16_t segX2 = uint16_t((b[f4 + 6] << 8) | b[f4 + 7]);
         put16(b, f4 + 16 + 3 * segX2, 0xFFFE);
     },
     ot::tags::cmap, ot::error::kMalformed},
    {"cmap f12 nGroups x 12 > length", [](auto& b) { put32(b, cmapSubtable(b, 3, 10) + 12, 0x15555556); },
     ot::tags::cmap, ot::error::kMalformed},
    {"cmap subtable offset past the table", [](auto& b) { put32(b, tableAt(b, "cmap") + 8, 0x7FFFFFFF); },
     ot::tags::cmap, ot::error::kTruncated},
    {"post glyph count differs from maxp", [](auto& b) { put16(b, tableAt(b, "post") + 32, 4); }, ot::tags::post,
     ot::error::kMalformed},
    {"post name index past the strings", [](auto& b) { put16(b, tableAt(b, "post") + 34 + 4, 300); },
     ot::tags::post, ot::error::kMalformed},
    {"numberOfHMetrics 0", [](auto& b) { put16(b, tableAt(b, "hhea") + 34, 0); }, ot::tags::hmtx,
     ot::error::kMalformed},
    {"numberOfHMetrics above numGlyphs", [](auto& b) { put16(b, tableAt(b, "hhea") + 34, 4); }, ot::tags::hmtx,
     ot::error::kMalformed},
    {"hmtx shorter than its counts", [](auto& b) { put16(b, tableAt(b, "maxp") + 4, 300); }, ot::tags::hmtx,
     ot::error::kTruncated},
};

TEST(HostileInput, EveryDamageThrowsItsCode)
{
    const std::vector<uint8_t> good = tinyFont();
    ASSERT_FALSE(good.empty());
    {
        ot::FontFile font(good);  // the undamaged fixture loads entirely
        for (uint32_t tag : font.tableOrder())
            EXPECT_TRUE(font.table(tag)->load());
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        try {
            ot::FontFile font(bytes);
            ASSERT_NE(c.tableToLoad, 0u) << "the directory was accepted";
            ot::Table* t = font.table(c.tableToLoad);
            ASSERT_NE(t, nullptr);
            t->load();
            ADD_FAILURE() << "no exception";
        } catch (const ot::Exception& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

// A collection of two copies of the tiny font, each face with its own tables.
std::vector<uint8_t> collectionOf(const std::vector<uint8_t>& face, int copies)
{
    std::vector<uint8_t> ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0};
    put32(ttc, 8, uint32_t(copies));
    ttc.resize(12 + 4 * copies);
    for (int i = 0; i < copies; ++i) {
        uint32_t base = uint32_t(ttc.size());
        put32(ttc, 12 + 4 * i, base);
        std::vector<uint8_t> shifted = face;
        uint16_t count = uint16_t((face[4] << 8) | face[5]);
        for (uint16_t r = 0; r < count; ++r)
            put32(shifted, recordAt(r) + 8, be32(face, recordAt(r) + 8) + base);
        ttc.insert(ttc.end(), shifted.begin(), shifted.end());
    }
    return ttc;
}

TEST(HostileInput, CollectionHeadersAreChecked)
{
    const std::vector<uint8_t> ttc = collectionOf(tinyFont(), 2);
    const std::vector<uint32_t> faces = ot::FontFile::collectionFaceOffsets(ttc.data(), ttc.size());
    ASSERT_EQ(faces.size(), 2u);
    ot::FontFile secondFace(ttc, faces[1]);
    ot::FileTableServer second(secondFace);
    EXPECT_TRUE(second.hasTable(ot::tags::cmap));

    struct {
        const char* name;
        Mutation damage;
        int code;
    } cases[] = {
        {"face count 0", [](auto& b) { put32(b, 8, 0); }, ot::error::kBadTableCount},
        {"face count 257", [](auto& b) { put32(b, 8, 257); }, ot::error::kBadTableCount},
        {"offset list past the file", [](auto& b) { put32(b, 8, uint32_t(b.size() / 4)); },
         ot::error::kBadTableCount},
        {"face directory past the file", [](auto& b) { put32(b, 16, uint32_t(b.size() - 4)); },
         ot::error::kBadTableRecord},
        {"not a collection", [](auto& b) { b[0] = 'x'; }, ot::error::kBadMagic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = ttc;
        c.damage(bytes);
        try {
            ot::FontFile face(bytes, ot::FontFile::collectionFaceOffsets(bytes.data(), bytes.size()).at(0));
            ADD_FAILURE() << "no exception";
        } catch (const ot::Exception& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

TEST(HostileInput, DsigBlocksAreCheckedBeforeUse)
{
    ot::tDsig dsig;
    dsig.addSignature(std::vector<uint8_t>(10, 0xAB));
    const std::vector<uint8_t> good = dsig.bytes();
    struct {
        const char* name;
        Mutation damage;
        int code;
    } cases[] = {
        {"version 2", [](auto& b) { put32(b, 0, 2); }, ot::error::kUnsupported},
        {"records past the table", [](auto& b) { put16(b, 4, 3); }, ot::error::kTruncated},
        {"block offset past the table", [](auto& b) { put32(b, 16, uint32_t(b.size() - 4)); }, ot::error::kTruncated},
        {"block length past the table", [](auto& b) { put32(b, 24, 0xFFFFFFF0u); }, ot::error::kTruncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        ot::tDsig t;
        try {
            t.readBytes(bytes.data(), bytes.size());
            ADD_FAILURE() << "no exception";
        } catch (const ot::Exception& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

}  // namespace
