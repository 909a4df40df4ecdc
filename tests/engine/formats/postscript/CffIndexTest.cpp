#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"

using Bytes = std::vector<uint8_t>;

namespace {

int readCode(const Bytes& bytes, bool withData = true)
{
    ot::ByteReader in(bytes.data(), bytes.size());
    ot::CffIndex index;
    try {
        index.read(in, withData);
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

Bytes written(const ot::CffIndex& index)
{
    ot::ByteWriter out;
    index.write(out);
    return out.take();
}

}  // namespace

TEST(CffIndexTest, EmptyIndexIsTwoBytesBothWays)
{
    ot::CffIndex built;
    EXPECT_EQ(written(built), (Bytes{0, 0}));
    EXPECT_EQ(built.writtenSize(), 2u);

    Bytes bytes{0, 0, 0xaa};
    ot::ByteReader in(bytes.data(), bytes.size());
    ot::CffIndex read;
    read.read(in, true);
    EXPECT_EQ(in.position(), 2u);
    EXPECT_EQ(read.count(), 0u);
    EXPECT_EQ(read.element(0), "");
}

TEST(CffIndexTest, BuiltOffsetsAreOneBasedAndReadBack)
{
    ot::CffIndex index;
    EXPECT_EQ(index.appendBytes(Bytes{7, 8}), 2u);
    EXPECT_EQ(index.appendString(""), 2u);
    EXPECT_EQ(index.appendString("abc"), 5u);
    EXPECT_EQ(index.offsets, (std::vector<uint32_t>{1, 3, 3, 6}));
    Bytes bytes = written(index);
    EXPECT_EQ(bytes, (Bytes{0, 3, 1, 1, 3, 3, 6, 7, 8, 'a', 'b', 'c'}));
    EXPECT_EQ(index.writtenSize(), bytes.size());

    bytes.push_back(0xee);  // the next structure
    ot::ByteReader in(bytes.data(), bytes.size());
    ot::CffIndex read;
    read.read(in, true);
    EXPECT_EQ(read.offsets, (std::vector<uint32_t>{0, 2, 2, 5}));
    EXPECT_EQ(read.dataStart, 7u);
    EXPECT_EQ(in.position(), 12u);
    EXPECT_EQ(read.element(0), std::string("\x07\x08"));
    EXPECT_EQ(read.element(1), "");
    EXPECT_EQ(read.element(2), "abc");
    EXPECT_EQ(read.element(3), "");
    // A read index writes the same bytes again.
    bytes.pop_back();
    EXPECT_EQ(written(read), bytes);
}

TEST(CffIndexTest, WithoutDataTheReaderStaysAtTheDataStart)
{
    Bytes bytes{0, 1, 1, 1, 3, 'x', 'y'};
    ot::ByteReader in(bytes.data(), bytes.size());
    ot::CffIndex read;
    read.read(in, false);
    EXPECT_EQ(read.dataStart, 5u);
    EXPECT_EQ(in.position(), 5u);
    EXPECT_TRUE(read.data.empty());
    EXPECT_EQ(read.element(0), "");
}

TEST(CffIndexTest, OffsetSizeFollowsTheLastOffset)
{
    for (auto [size, offSize] : {std::pair<uint32_t, uint8_t>{254, 1}, {255, 2}, {65535, 3}, {16777215, 4}}) {
        ot::CffIndex index;
        index.appendBytes(Bytes(size, 0));
        Bytes bytes = written(index);
        EXPECT_EQ(bytes[2], offSize) << size;
        EXPECT_EQ(index.writtenSize(), bytes.size());
        ot::ByteReader in(bytes.data(), bytes.size());
        ot::CffIndex read;
        read.read(in, true);
        EXPECT_EQ(read.element(0).size(), size);
    }
    EXPECT_EQ(ot::cffOffSize(256), 2u);
    EXPECT_EQ(ot::cffOffSize(65536), 3u);
    EXPECT_EQ(ot::cffOffSize(16777216), 4u);
}

TEST(CffIndexTest, DamagedIndexesAreRefused)
{
    EXPECT_EQ(readCode({0, 1, 5, 0, 0, 0, 0, 1}), ot::error::kCffOffSize);
    EXPECT_EQ(readCode({0, 1, 0}), ot::error::kCffOffSize);
    // Offsets: the first must be 1, none may decrease, the last must lie
    // within the bytes left (also without data).
    EXPECT_EQ(readCode({0, 1, 1, 0, 1}), ot::error::kMalformed);
    EXPECT_EQ(readCode({0, 1, 1, 2, 3, 'x', 'y'}), ot::error::kMalformed);
    EXPECT_EQ(readCode({0, 2, 1, 1, 3, 2, 'x', 'y'}), ot::error::kMalformed);
    EXPECT_EQ(readCode({0, 1, 4, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 1}), ot::error::kMalformed);
    EXPECT_EQ(readCode({0, 1, 4, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0xff}), ot::Exception::kInput);
    EXPECT_EQ(readCode({0, 1, 4, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0xff}, false), ot::Exception::kInput);
    // Truncation anywhere is the reader's input failure, never 25.
    EXPECT_EQ(readCode({0}), ot::Exception::kInput);
    EXPECT_EQ(readCode({0, 3, 1, 1, 2}), ot::Exception::kInput);
    EXPECT_EQ(readCode({0, 1, 1, 1, 3, 'x'}), ot::Exception::kInput);
}

TEST(CffIndexTest, WritingToAFailedStreamThrowsTheOutputCode)
{
    ot::CffIndex index;
    index.appendString("a");
    ot::Stream none;
    try {
        index.write(none);
        FAIL();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::Exception::kOutput);
    }
    std::ostringstream out;
    ot::Stream stream(nullptr, &out);
    index.write(stream);
    EXPECT_EQ(out.str(), std::string("\0\x01\x01\x01\x02" "a", 6));
}

TEST(CffIndexTest, ReaderPointsAtAnElement)
{
    ot::CffIndex index;
    index.appendBytes(Bytes{139, 140, 5});
    index.appendBytes(Bytes{141, 14});
    ot::CharStringReader reader;
    reader.setToIndexElement(index, 1);
    EXPECT_EQ(reader.nextCharStringToken(), 14);
    EXPECT_EQ(reader.stack.count, 1);
    EXPECT_EQ(reader.stack.at(0), 2);
    EXPECT_EQ(reader.nextCharStringToken(), -1);

    reader.setToIndexElement(index, 2);
    EXPECT_EQ(reader.program.data(), nullptr);
    EXPECT_EQ(reader.nextCharStringToken(), -1);
    ot::CffIndex empty;
    reader.setToIndexElement(empty, 0);
    EXPECT_EQ(reader.program.size(), 0u);
}
