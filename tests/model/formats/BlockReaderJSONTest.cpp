#include "model/formats/BlockReaderJSON.h"

#include "model/formats/BlockTags.h"
#include "model/workspace/StorageInfo.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class BlockReaderJSONTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initBlockTags(); }

    BlockReaderJSON& open(const QByteArray& text)
    {
        m_text = text;
        m_buffer = std::make_unique<QBuffer>(&m_text);
        m_buffer->open(QIODevice::ReadOnly);
        m_reader = std::make_unique<BlockReaderJSON>(m_buffer.get(), &storage);
        return *m_reader;
    }

    // Every known tag of the current block with its value read as text.
    static QStringList members(BlockReaderJSON& reader)
    {
        QStringList out;
        int tag = 0;
        while (reader.nextTag(tag)) {
            QString value;
            reader.readString(value);
            out << QStringLiteral("%1=%2").arg(tag).arg(value);
        }
        return out;
    }

    StorageInfo storage{StorageInfo::ModeJson};

private:
    QByteArray m_text;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<BlockReaderJSON> m_reader;
};

TEST_F(BlockReaderJSONTest, TypedArrayElementsAndIdsAndReferences)
{
    storage.objectsRead().append(bxObject());
    storage.objectsRead().append(bxObject());  // the glyph is object 1
    BlockReaderJSON& r = open(R"({"glyphs":[{"objectType":62,"id":"glyph.a","name":"a"}],)"
                              R"("glyph":{"href":"glyph.a"},"layer":{"href":"nope"}})");
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_EQ(tag, 1201);
    ASSERT_TRUE(r.enterArray());
    ASSERT_FALSE(r.atEnd());
    ASSERT_TRUE(r.enterBlock());
    EXPECT_EQ(members(r), QStringList({"-2=0", "-2=62", "-65=glyph.a", "-7=a"}));
    r.leaveBlock();
    EXPECT_TRUE(r.atEnd());
    r.leaveArray();

    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_EQ(tag, 11);
    ASSERT_TRUE(r.enterBlock());
    EXPECT_EQ(members(r), QStringList({"-1=1"}));
    r.leaveBlock();
    EXPECT_FALSE(r.hasErrors());

    // An id no object was read under is an error, and the reference -1.
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterBlock());
    EXPECT_EQ(members(r), QStringList({"-1=-1"}));
    r.leaveBlock();
    EXPECT_EQ(r.errors(), QStringList({"Unknown object id: nope"}));
    r.leaveBlock();
    EXPECT_TRUE(r.atEnd());
}

TEST_F(BlockReaderJSONTest, ObjectTypeSuppliedUnlessStored)
{
    BlockReaderJSON& r = open(R"({"glyph":{"name":"a"},"element":{"objectType":77,"name":"b"}})");
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterBlock());
    EXPECT_EQ(members(r), QStringList({"-2=62", "-7=a"}));
    r.leaveBlock();
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_EQ(tag, 13);
    ASSERT_TRUE(r.enterBlock());
    EXPECT_EQ(members(r), QStringList({"-2=77", "-7=b"}));
    r.leaveBlock();
}

TEST_F(BlockReaderJSONTest, UnknownKeysAreSteppedOverAndNamesPickByValue)
{
    BlockReaderJSON& r = open(R"({"zfuture":{"a":[1,{"b":2}]},"undefined_tag_-140":true,)"
                              R"("anchor":"1","skipped":3,"tsn":"x","anchor":{"name":"top"}})");
    ASSERT_TRUE(r.enterBlock());
    QList<int> tags;
    int tag = 0;
    while (r.nextTag(tag)) {
        tags << tag;
        if (tag == 98) {
            ASSERT_TRUE(r.enterBlock());
            r.leaveBlock();
        }
        // other values are left unread and stepped over by the next nextTag
    }
    EXPECT_EQ(tags, QList<int>({-140, -311, -100, 98}));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.hasErrors());
}

TEST_F(BlockReaderJSONTest, QuotedTextsAreFullyUnescapedUtf8AndNeverMarkers)
{
    BlockReaderJSON& r = open(QByteArray("{\"name\":\"caf\xC3\xA9 \\\"q\\\" a\\\\b\\n\\u00e9\\ud83d\\ude00\","
                                         "\"text\":\"_}\",\"note\":\"id\",\"mark\":\"{[\"}"));
    ASSERT_TRUE(r.enterBlock());
    EXPECT_EQ(members(r), QStringList({QString::fromUtf8("-7=caf\xC3\xA9 \"q\" a\\b\n\xC3\xA9\xF0\x9F\x98\x80"),
                                       "-21=_}", "-20=id", "-22={["}));
    r.leaveBlock();
    EXPECT_FALSE(r.hasErrors());
}

TEST_F(BlockReaderJSONTest, NumbersAcrossLineEndsAndWidths)
{
    BlockReaderJSON& r = open("{\r\n\"packageId\":18446744073709551615,\r\n\"index\":-7\r\n,\"flags\":4294967295,"
                              "\"angle\":2.50}");
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    quint64 big = 0;
    qint32 index = 0;
    qint32 flags = 0;
    double angle = 0;
    ASSERT_TRUE(r.nextTag(tag));
    r.readUInt64(big);
    ASSERT_TRUE(r.nextTag(tag));
    r.readInt(index);
    ASSERT_TRUE(r.nextTag(tag));
    r.readInt(flags);
    ASSERT_TRUE(r.nextTag(tag));
    r.readDouble(angle);
    EXPECT_EQ(big, ~quint64(0));
    EXPECT_EQ(index, -7);
    EXPECT_EQ(flags, -1);  // the bits of an unsigned 32-bit value
    EXPECT_EQ(angle, 2.5);
    EXPECT_FALSE(r.nextTag(tag));
    EXPECT_TRUE(r.atEnd());
}

TEST_F(BlockReaderJSONTest, StructureMessages)
{
    {
        BlockReaderJSON& r = open(R"({"name":"a"]})");
        ASSERT_TRUE(r.enterBlock());
        r.leaveBlock();
        EXPECT_TRUE(r.errors().contains(QStringLiteral("Error stack tag, expected blockArray")));
    }
    {
        BlockReaderJSON& r = open(R"(}{})");
        EXPECT_FALSE(r.enterBlock());
        EXPECT_EQ(r.errors().first(), QStringLiteral("Unexpected dict finished"));
    }
    {
        BlockReaderJSON& r = open(R"(]})");
        int tag = 0;
        EXPECT_FALSE(r.enterArray());
        r.leaveArray();
        r.leaveArray();
        EXPECT_FALSE(r.nextTag(tag));
        EXPECT_TRUE(r.errors().contains(QStringLiteral("Empty stack")));
    }
    {
        BlockReaderJSON& r = open(R"({"nodes":[1,2],"glyph":{}})");
        ASSERT_TRUE(r.enterBlock());
        int tag = 0;
        ASSERT_TRUE(r.nextTag(tag));
        ASSERT_TRUE(r.enterArray());
        qint32 v = 0;
        r.readInt(v);
        r.leaveArray();  // one element is still there
        EXPECT_EQ(r.errors(), QStringList({"Unexpected array finish token: 2", "0 undefined_tag_0",
                                           "1 nodes"}));
    }
    {
        BlockReaderJSON& r = open(R"({"glyph":{"name":"a")");
        ASSERT_TRUE(r.enterBlock());
        r.leaveBlock();
        EXPECT_EQ(r.errors(), QStringList({"Unexpected dict finished"}));
    }
}

TEST_F(BlockReaderJSONTest, MalformedTextEndsReadingLoops)
{
    BlockReaderJSON& r = open(R"({"nodes":[1,2},"tsn":"x",7,"name":"n"})");
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterArray());
    int reads = 0;
    while (!r.atEnd() && reads < 10) {
        qint32 v = 0;
        r.readInt(v);
        ++reads;
    }
    EXPECT_EQ(reads, 2);
    r.leaveArray();
    EXPECT_TRUE(r.hasErrors());
    int loops = 0;
    while (r.nextTag(tag) && ++loops < 10) {
        QString v;
        r.readString(v);
    }
    EXPECT_LT(loops, 10);
}

TEST_F(BlockReaderJSONTest, MessagesAreCappedWhateverTheFileHolds)
{
    // Each failed enterBlock reports the queued tokens; 20,000 of them must
    // not turn into millions of messages.
    QByteArray text("{\"glyphs\":[1");
    for (int i = 0; i < 20000; ++i)
        text += ",1";
    text += "]}";
    BlockReaderJSON& r = open(text);
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterArray());
    int failed = 0;
    while (!r.atEnd() && failed <= 20001)
        failed += r.enterBlock() ? 0 : 1;
    EXPECT_EQ(failed, 20001);
    EXPECT_EQ(r.errors().size(), BlockReader::kMaxMessages);
    EXPECT_EQ(r.errors().first(), QStringLiteral("Unexpected dict finished"));
}

TEST_F(BlockReaderJSONTest, WrappedItemsInArraysAndProgress)
{
    BlockReaderJSON& r = open(R"({"nodes":[{"index":3},{"tx":{"xOffset":5}},{"index":4}]})");
    EXPECT_EQ(r.progress(), 0);
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterArray());
    QStringList seen;
    while (!r.atEnd()) {
        ASSERT_TRUE(r.nextTag(tag));
        if (tag == 17) {
            ASSERT_TRUE(r.enterBlock());
            seen << members(r);
            r.leaveBlock();
        } else {
            qint32 v = 0;
            r.readInt(v);
            seen << QString::number(v);
        }
    }
    r.leaveArray();
    EXPECT_EQ(seen, QStringList({"3", "-234=5", "4"}));
    EXPECT_FALSE(r.hasErrors());
    EXPECT_EQ(r.progress(), 100);
}

} // namespace

namespace {

TEST_F(BlockReaderJSONTest, EveryTypedArrayAndNoOtherSuppliesTheElementType)
{
    const int typed[] = {1201, 1202, 1204, 1206, 1213, 1214, 1217, 1234, 1235, 1236, 1237, 1240, 1243, 1406};
    const int untyped[] = {1010, 1011, 1218, 1241, 1521};
    auto elementMembers = [this](int arrayTag) {
        BlockReaderJSON& r = open(QStringLiteral(R"({"%1":[{"name":"x"}]})").arg(blockTagName(arrayTag)).toUtf8());
        int tag = 0;
        if (!r.enterBlock() || !r.nextTag(tag) || tag != arrayTag || !r.enterArray() || !r.enterBlock())
            return QStringList({"not entered"});
        return members(r);
    };
    for (int tag : typed)
        EXPECT_EQ(elementMembers(tag), QStringList({"-2=0", "-7=x"})) << tag;
    for (int tag : untyped)
        EXPECT_EQ(elementMembers(tag), QStringList({"-7=x"})) << tag;
}

} // namespace
