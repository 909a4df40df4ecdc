#include "engine/opentype/Parser.h"

#include "engine/fontinfo/FontNames.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/TableServer.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sfnt_test;

namespace {

struct Expected {
    const char* path;
    const char* family;
    const char* style;
    const char* full;
};

class ReadNames : public ::testing::TestWithParam<Expected> {};

TEST_P(ReadNames, FromAPlainFont)
{
    std::ifstream in(GetParam().path, std::ios::binary);
    ot::Stream stream(&in);
    ot::Parser parser(nullptr, stream, 0, 0);
    sx::FontNames names;
    names.family = "left over";
    ASSERT_TRUE(parser.readNames(names));
    EXPECT_EQ(names.family, GetParam().family);
    EXPECT_EQ(names.style, GetParam().style);
    EXPECT_EQ(names.full, GetParam().full);
    EXPECT_EQ(names.weightClass, 400);
}

INSTANTIATE_TEST_SUITE_P(Debian, ReadNames,
                         ::testing::Values(Expected{kDejaVu, "DejaVu Sans", "Book", "DejaVu Sans"},
                                           Expected{kNoto, "Noto Sans", "Regular", "Noto Sans Regular"},
                                           Expected{kCantarell, "Cantarell", "Regular", "Cantarell Regular"}));

// A collection assembled from DejaVu Sans and Noto Sans: each face keeps its
// tables, their offsets moved behind the collection header.
std::vector<uint8_t> assembleCollection(const std::vector<std::vector<uint8_t>>& faces)
{
    std::vector<uint8_t> ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0};
    put32(ttc, 8, uint32_t(faces.size()));
    ttc.resize(12 + 4 * faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        uint32_t base = uint32_t(ttc.size());
        put32(ttc, 12 + 4 * i, base);
        std::vector<uint8_t> face = faces[i];
        uint16_t count = uint16_t((face[4] << 8) | face[5]);
        for (uint16_t r = 0; r < count; ++r)
            put32(face, recordAt(r) + 8, be32(face, recordAt(r) + 8) + base);
        ttc.insert(ttc.end(), face.begin(), face.end());
        ttc.resize((ttc.size() + 3) & ~size_t(3));
    }
    return ttc;
}

TEST(ReadNamesCollection, FirstFaceReadsAsTheSingleFile)
{
    std::vector<uint8_t> ttc = assembleCollection({readFile(kDejaVu), readFile(kNoto)});
    std::vector<uint32_t> faces = ot::FontFile::collectionFaceOffsets(ttc.data(), ttc.size());
    ASSERT_EQ(faces.size(), 2u);

    std::istringstream in(std::string(ttc.begin(), ttc.end()));
    ot::Stream stream(&in);
    sx::FontNames first, second;
    ASSERT_TRUE(ot::Parser(nullptr, stream, faces[0], 0).readNames(first));
    ASSERT_TRUE(ot::Parser(nullptr, stream, faces[1], 0).readNames(second));
    EXPECT_EQ(first.family, "DejaVu Sans");
    EXPECT_EQ(first.style, "Book");
    EXPECT_EQ(second.full, "Noto Sans Regular");

    // The face's tables are byte-equal to the single file's.
    ot::FontFile face(ttc, faces[0]);
    ot::FileTableServer server(face);
    ot::FontFile single(readFile(kDejaVu));
    for (uint32_t tag : single.tableOrder()) {
        int32_t size = 0;
        const uint8_t* data = server.table(tag, size);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(data, data + size), single.table(tag)->bytes());
    }
    // Reading the names through the table server gives the same record.
    sx::FontNames served;
    ASSERT_TRUE(ot::Parser(nullptr, server).readNames(served));
    EXPECT_EQ(served.family, first.family);
    EXPECT_EQ(served.full, first.full);

    for (uint32_t count : {0u, 257u}) {
        std::vector<uint8_t> bad = ttc;
        put32(bad, 8, count);
        EXPECT_THROW(ot::FontFile::collectionFaceOffsets(bad.data(), bad.size()), ot::Exception) << count;
    }
}

TEST(ReadNamesFailure, GoesToTheEngineLogNotTheConsole)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    ot::MemoryTableServer server;  // 'head' present, no 'name'
    ot::FontFile tiny(tinyFont());
    server.add(ot::tags::head, tiny.table(ot::tags::head)->bytes());
    sx::FontNames names;
    names.family = "stale";
    EXPECT_FALSE(ot::Parser(nullptr, server).readNames(names));
    EXPECT_EQ(names.family, "");
    sx::setLogStream(nullptr);
    EXPECT_EQ(log.str(), "Error (OT exception): " + std::to_string(ot::error::kMissingTable) + "\n");

    // A stream that is not a font.
    std::istringstream garbage("not a font at all");
    ot::Stream stream(&garbage);
    std::ostringstream log2;
    sx::setLogStream(&log2);
    EXPECT_FALSE(ot::Parser(nullptr, stream, 0, 0).readNames(names));
    sx::setLogStream(nullptr);
    EXPECT_NE(log2.str().find("Error (OT exception): "), std::string::npos);
}

}  // namespace
