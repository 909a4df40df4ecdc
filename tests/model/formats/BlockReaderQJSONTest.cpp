#include "model/formats/BlockReaderQJSON.h"

#include "model/formats/BlockTags.h"
#include "model/workspace/StorageInfo.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class BlockReaderQJSONTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initBlockTags(); }

    // The tags the reader hands out in one block, each value consumed.
    static QList<int> tagsOf(BlockReaderQJSON& reader)
    {
        QList<int> tags;
        int tag = 0;
        while (reader.nextTag(tag)) {
            tags.append(tag);
            QString ignored;
            reader.readString(ignored);
        }
        return tags;
    }

    StorageInfo storage{StorageInfo::ModeJson};
};

TEST_F(BlockReaderQJSONTest, RootMembersComeOffByRank)
{
    BlockReaderQJSON reader(QByteArray(R"({"workspace":{},"zzz":1,"font":{},"version":8})"), &storage);
    ASSERT_TRUE(reader.enterBlock());
    int tag = 0;
    ASSERT_TRUE(reader.nextTag(tag));
    EXPECT_EQ(tag, -999);
    qint32 version = 0;
    reader.readInt(version);
    EXPECT_EQ(version, 8);
    ASSERT_TRUE(reader.nextTag(tag));
    EXPECT_EQ(tag, 10);
    ASSERT_TRUE(reader.enterBlock());
    ASSERT_TRUE(reader.nextTag(tag));  // supplied: the tag implies a package
    EXPECT_EQ(tag, -2);
    qint32 type = 0;
    reader.readInt(type);
    EXPECT_EQ(type, 66);
    EXPECT_TRUE(reader.atEnd());
    reader.leaveBlock();
    ASSERT_TRUE(reader.nextTag(tag));
    EXPECT_EQ(tag, 519);
    EXPECT_EQ(reader.progress(), 50);
}

TEST_F(BlockReaderQJSONTest, ObjectTypeIsSuppliedFromTheBlockTag)
{
    struct Case {
        const char* glyph;
        QList<int> tags;
    };
    const Case cases[] = {
        {R"({"name":"a","advanceWidth":500})", {-2, -7, -17}},
        {R"({"href":"glyph.a"})", {-1}},
        {R"({"objectType":61,"id":"x","name":"a"})", {-65, -2, -7}},
    };
    for (const Case& c : cases) {
        const QByteArray text = QByteArray(R"({"glyph":)") + c.glyph + "}";
        BlockReaderQJSON reader(text, &storage);
        ASSERT_TRUE(reader.enterBlock());
        int tag = 0;
        ASSERT_TRUE(reader.nextTag(tag));
        ASSERT_EQ(tag, 11);
        ASSERT_TRUE(reader.enterBlock());
        if (c.tags.first() == -2) {
            ASSERT_TRUE(reader.nextTag(tag));
            qint32 type = 0;
            reader.readInt(type);
            EXPECT_EQ(type, 62);
            EXPECT_EQ(QList<int>({-2}) + tagsOf(reader), c.tags) << c.glyph;
        } else {
            EXPECT_EQ(tagsOf(reader), c.tags) << c.glyph;
        }
    }
}

TEST_F(BlockReaderQJSONTest, UnknownAndUnnamedKeysDoNotEndTheBlock)
{
    // "undefined_tag_-140" (a master lock) sorts before "tsn" and "ascender"
    // in the last rank; "zfuture" is a key no dictionary knows.
    BlockReaderQJSON reader(
        QByteArray(R"({"ascender":800,"tsn":"Bold","undefined_tag_-140":true,"zfuture":{"a":[1,2]}})"), &storage);
    ASSERT_TRUE(reader.enterBlock());
    QList<int> tags;
    int tag = 0;
    while (reader.nextTag(tag)) {
        tags.append(tag);
        if (tag == -140) {
            bool locked = false;
            reader.readBool(locked);
            EXPECT_TRUE(locked);
        } else {
            QString ignored;
            reader.readString(ignored);
        }
    }
    EXPECT_EQ(tags, QList<int>({-140, -100, -105}));
}

TEST_F(BlockReaderQJSONTest, NamesOfTwoTagsPickByTheValue)
{
    BlockReaderQJSON reader(QByteArray(R"({"anchor":true,"variables":[1],"x":{"anchor":{},"variables":5}})"),
                            &storage);
    ASSERT_TRUE(reader.enterBlock());
    int tag = 0;
    QList<int> tags;
    while (reader.nextTag(tag)) {
        tags.append(tag);
        if (tag == UnknownBlockTag || tag > 0) {
            if (reader.enterBlock()) {
                int inner = 0;
                while (reader.nextTag(inner)) {
                    tags.append(inner);
                    QString ignored;
                    reader.readString(ignored);
                }
                reader.leaveBlock();
            } else if (reader.enterArray()) {
                reader.leaveArray();
            }
        } else {
            bool b = false;
            reader.readBool(b);
        }
    }
    // "x" is unknown and skipped; its members are not reached.
    EXPECT_EQ(tags, QList<int>({1406, -311}));

    BlockReaderQJSON inner(QByteArray(R"({"anchor":{},"variables":{"name":"w"}})"), &storage);
    ASSERT_TRUE(inner.enterBlock());
    QList<int> innerTags;
    while (inner.nextTag(tag)) {
        innerTags.append(tag);
        QString ignored;
        inner.readString(ignored);
    }
    EXPECT_EQ(innerTags, QList<int>({204, 98}));
}

TEST_F(BlockReaderQJSONTest, TypedArrayElementsGetObjectTypeZero)
{
    BlockReaderQJSON reader(
        QByteArray(R"({"glyphs":[{"name":"a"},{"href":"b"}],"names":[{"name":"c"}]})"), &storage);
    ASSERT_TRUE(reader.enterBlock());
    int tag = 0;
    ASSERT_TRUE(reader.nextTag(tag));
    ASSERT_EQ(tag, 1201);
    ASSERT_TRUE(reader.enterArray());
    ASSERT_TRUE(reader.enterBlock());
    EXPECT_EQ(tagsOf(reader), QList<int>({-2, -7}));
    reader.leaveBlock();
    ASSERT_TRUE(reader.enterBlock());
    EXPECT_EQ(tagsOf(reader), QList<int>({-1}));  // a reference gets no type
    reader.leaveBlock();
    EXPECT_TRUE(reader.atEnd());
    reader.leaveArray();
    ASSERT_TRUE(reader.nextTag(tag));
    ASSERT_EQ(tag, 1010);
    ASSERT_TRUE(reader.enterArray());
    ASSERT_TRUE(reader.enterBlock());
    EXPECT_EQ(tagsOf(reader), QList<int>({-7}));
}

TEST_F(BlockReaderQJSONTest, ValuesAndBadInput)
{
    BlockReaderQJSON reader(QByteArray(R"({"point":"1 2 3","position":"4  5","color":"#80ff0000",)"
                                       R"("CVT":"01ab","FPGM":"3031","name":7,"index":"12"})"),
                            &storage);
    ASSERT_TRUE(reader.enterBlock());
    int tag = 0;
    QPointF point(9, 9);
    QPointF position;
    QColor colour;
    QByteArray data;
    QString name = QStringLiteral("old");
    qint32 index = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case -33: reader.readPoint(point); EXPECT_EQ(point, QPointF(9, 9)); break;
        case -12: reader.readPoint(position); EXPECT_EQ(position, QPointF(4, 5)); break;
        case -9: reader.readColor(colour); break;
        case -267: reader.readData(data); EXPECT_EQ(data, QByteArray("\x01\xab")); break;
        case -268: reader.readData(data); EXPECT_EQ(data, QByteArray("01")); break;  // decoded once
        case -7: reader.readString(name); break;
        case -16: reader.readInt(index); break;
        default: FAIL() << tag;
        }
    }
    EXPECT_EQ(colour, QColor(255, 0, 0, 128));
    EXPECT_EQ(name, QString());  // a number is not a string
    EXPECT_EQ(index, 12);

    // Text that does not parse reads as an empty root object.
    BlockReaderQJSON broken(QByteArray("{\"font\":"), &storage);
    EXPECT_TRUE(broken.enterBlock());
    EXPECT_FALSE(broken.nextTag(tag));
    EXPECT_TRUE(broken.atEnd());
    // Reads past the end give zero values and never remove the end marker.
    qint32 v = 5;
    broken.readInt(v);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(broken.enterBlock());
    EXPECT_FALSE(broken.enterArray());
}

TEST_F(BlockReaderQJSONTest, ReadsFromTheStreamsDevice)
{
    QByteArray text(R"({"version":8})");
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    BlockReaderQJSON reader(stream, &storage);
    ASSERT_TRUE(reader.enterBlock());
    int tag = 0;
    ASSERT_TRUE(reader.nextTag(tag));
    EXPECT_EQ(tag, -999);
}

} // namespace

namespace {

// Elements of exactly these fourteen arrays are objects written without their
// type; every other array's elements are left as they are.
TEST_F(BlockReaderQJSONTest, EveryTypedArrayAndNoOtherSuppliesTheElementType)
{
    const int typed[] = {1201, 1202, 1204, 1206, 1213, 1214, 1217, 1234, 1235, 1236, 1237, 1240, 1243, 1406};
    const int untyped[] = {1010, 1011, 1218, 1241, 1521};
    auto firstTags = [this](int arrayTag) {
        const QByteArray text = QStringLiteral(R"({"%1":[{"name":"x"}]})").arg(blockTagName(arrayTag)).toUtf8();
        BlockReaderQJSON reader(text, &storage);
        int tag = 0;
        if (!reader.enterBlock() || !reader.nextTag(tag) || tag != arrayTag || !reader.enterArray()
            || !reader.enterBlock())
            return QList<int>({-999});
        QList<int> tags;
        while (reader.nextTag(tag)) {
            tags.append(tag);
            if (tag == -2) {
                qint32 kind = -1;
                reader.readInt(kind);
                tags.append(kind);
            } else {
                QString ignored;
                reader.readString(ignored);
            }
        }
        return tags;
    };
    for (int tag : typed)
        EXPECT_EQ(firstTags(tag), QList<int>({-2, 0, -7})) << tag;
    for (int tag : untyped)
        EXPECT_EQ(firstTags(tag), QList<int>({-7})) << tag;
}

} // namespace
