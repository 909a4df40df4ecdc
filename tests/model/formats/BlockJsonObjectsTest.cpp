// Objects written by the JSON block writer read back through both JSON
// readers: full blocks with their "id", later ones as "href" references.

#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"
#include "model/formats/BlockReaderJSON.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/workspace/StorageInfo.h"

#include <QBuffer>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

constexpr int kGlyphKind = 62;  // the kind tag 11 "glyph" implies

// A small stand-in for a model object: a name and a lock flag.
class NamedDouble : public ObjectImpl {
public:
    int type() const override { return kGlyphKind; }
    void write(BlockWriter& w) override
    {
        w.writeString(-7, name(), QString());
        w.writeBool(-140, locked, false);
    }
    bool read(BlockReader& r) override
    {
        int tag = 0;
        while (r.nextTag(tag)) {
            if (tag == -7) {
                QString n;
                r.readString(n);
                setName(n);
            } else if (tag == -140) {
                r.readBool(locked);
            }
        }
        return true;
    }
    bool locked = false;
};

class BlockJsonObjects : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initBlockTags(); }
    void SetUp() override
    {
        m_previous = bxModel::registerKind(kGlyphKind, []() -> ObjectImpl* { return new NamedDouble; });
    }
    void TearDown() override { bxModel::registerKind(kGlyphKind, m_previous); }

    // {"glyphs": [a, b], "glyph": a} with a carrying the id "g.a".
    QByteArray writeDocument()
    {
        auto* implA = new NamedDouble;
        implA->locked = true;
        bxObject a(implA);
        a.setName(QStringLiteral("a"));
        a.setProperty(QStringLiteral("id"), QStringLiteral("g.a"));
        bxObject b(new NamedDouble);
        b.setName(QStringLiteral("b"));

        StorageInfo storage(StorageInfo::ModeJson);
        QString text;
        QTextStream stream(&text);
        BlockWriterJSON w(&stream, {{0, QStringLiteral("g.a")}}, &storage, nullptr, false);
        w.beginBlock(0);
        if (w.beginArray(1201, 2)) {
            w.writeObject(a);
            w.writeObject(b);
            w.endArray();
        }
        w.writeTaggedObject(11, a);
        w.endBlock();
        w.finish();
        stream.flush();
        return text.toUtf8();
    }

    // Reads the document back: the array's two objects and the tagged one.
    void readDocument(BlockReader& r, bxObject& first, bxObject& second, bxObject& again)
    {
        ASSERT_TRUE(r.enterBlock());
        int tag = 0;
        while (r.nextTag(tag)) {
            if (tag == 11) {
                again = r.readObject();
            } else if (tag == 1201) {
                ASSERT_TRUE(r.enterArray());
                first = r.readObjectOfType(kGlyphKind);
                second = r.readObjectOfType(kGlyphKind);
                EXPECT_TRUE(r.atEnd());
                r.leaveArray();
            }
        }
        r.leaveBlock();
    }

    bxModel::Creator m_previous = nullptr;
};

TEST_F(BlockJsonObjects, DocumentReaderResolvesIdsInJsonMode)
{
    const QByteArray text = writeDocument();
    // The tag implies the type, and array elements leave theirs out.
    EXPECT_EQ(text, QByteArray("{\"glyphs\":[{\"id\":\"g.a\",\"name\":\"a\",\"undefined_tag_-140\":true},"
                               "{\"name\":\"b\"}],\"glyph\":{\"href\":\"g.a\"}\n}\n"));
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON reader(text, &storage);
    bxObject first, second, again;
    readDocument(reader, first, second, again);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.name(), QStringLiteral("a"));
    EXPECT_TRUE(static_cast<NamedDouble*>(first.impl())->locked);
    EXPECT_EQ(again, first);
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.name(), QStringLiteral("b"));
    EXPECT_FALSE(reader.hasErrors());
}

TEST_F(BlockJsonObjects, TokenReaderTurnsIdsIntoIndexes)
{
    QByteArray text = writeDocument();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    StorageInfo storage(StorageInfo::ModePlain);
    BlockReaderJSON reader(&buffer, &storage);
    bxObject first, second, again;
    readDocument(reader, first, second, again);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.name(), QStringLiteral("a"));
    EXPECT_TRUE(static_cast<NamedDouble*>(first.impl())->locked);
    EXPECT_EQ(again, first);
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.name(), QStringLiteral("b"));
    EXPECT_FALSE(reader.hasErrors()) << reader.errors().join(QLatin1Char(' ')).toStdString();
}

TEST_F(BlockJsonObjects, UnknownReferenceFailsInsteadOfTakingAnotherObject)
{
    QByteArray text(R"({"glyph":{"name":"a"},"glyph":{"href":"missing"}})");
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    StorageInfo storage(StorageInfo::ModePlain);
    BlockReaderJSON reader(&buffer, &storage);
    ASSERT_TRUE(reader.enterBlock());
    int tag = 0;
    ASSERT_TRUE(reader.nextTag(tag));
    EXPECT_TRUE(reader.readObject().isValid());
    ASSERT_TRUE(reader.nextTag(tag));
    try {
        reader.readObject();
        ADD_FAILURE() << "a reference to an unknown id was accepted";
    } catch (const StorageInfo::BlockParserException& e) {
        EXPECT_EQ(e.code(), StorageInfo::BadReference);
    }
    EXPECT_TRUE(reader.errors().contains(QStringLiteral("Unknown object id: missing")));
}

// Three objects written under one tag in one block stand as three repeated
// keys; both readers hand out all three, in the order written. The document
// reader's parser would keep one of them (and leak the others).
TEST_F(BlockJsonObjects, RepeatedTagsKeepEveryObjectInBothReaders)
{
    StorageInfo writeStorage(StorageInfo::ModeJson);
    QString written;
    QTextStream stream(&written);
    BlockWriterJSON w(&stream, {}, &writeStorage, nullptr, false);
    w.beginBlock(0);
    w.writeString(-7, QStringLiteral("holder"), QString());
    for (const char* name : {"c", "a", "b"}) {
        bxObject object(new NamedDouble);
        object.setName(QLatin1String(name));
        w.writeTaggedObject(11, object);
    }
    w.endBlock();
    w.finish();
    stream.flush();
    QByteArray text = written.toUtf8();
    EXPECT_EQ(text.count("\"glyph\""), 3) << text.constData();

    const auto readAll = [](BlockReader& r) {
        QStringList names;
        if (!r.enterBlock())
            return names;
        int tag = 0;
        while (r.nextTag(tag)) {
            if (tag == 11) {
                names << r.readObject().name();
            } else {
                QString skipped;
                r.readString(skipped);
            }
        }
        r.leaveBlock();
        return names;
    };
    const QStringList expected{"c", "a", "b"};
    StorageInfo docStorage(StorageInfo::ModeJson);
    BlockReaderQJSON document(text, &docStorage);
    EXPECT_EQ(readAll(document), expected);

    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    StorageInfo tokenStorage(StorageInfo::ModePlain);
    BlockReaderJSON tokens(&buffer, &tokenStorage);
    EXPECT_EQ(readAll(tokens), expected);
}

// Repeated keys whose values are blocks and arrays, nested: every one is
// read, and the document parser never sees a repeated key (it would leak
// the earlier values).
TEST_F(BlockJsonObjects, DocumentReaderKeepsRepeatedBlocksAndArrays)
{
    // Inside "x" the name is repeated too: the later one is read last.
    const QByteArray text(R"({"glyph":{"name":"w","name":"x"},"glyphs":[{"name":"p"}],)"
                          R"("glyphs":[{"name":"q"}],"glyph":{"name":"y"}})");
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text, &storage);
    ASSERT_TRUE(r.enterBlock());
    QStringList glyphs, listed;
    int tag = 0;
    while (r.nextTag(tag)) {
        if (tag == 11) {
            glyphs << r.readObject().name();
        } else if (tag == 1201) {
            ASSERT_TRUE(r.enterArray());
            while (!r.atEnd())
                listed << r.readObjectOfType(kGlyphKind).name();
            r.leaveArray();
        }
    }
    EXPECT_EQ(glyphs, QStringList({"x", "y"}));
    EXPECT_EQ(listed, QStringList({"p", "q"}));
}

// Keys that differ in the text but not to the parser (an escape for a
// letter; a NUL character, after which the parser compares nothing) are
// repeats too: every member is kept and nothing leaks.
TEST_F(BlockJsonObjects, KeysTheParserTakesForEqualAreRepeatsToo)
{
    const QByteArray text("{\"glyph\":{\"name\":\"a\"},\"gl\\u0079ph\":{\"name\":\"b\"},"
                          "\"x\\u0000p\":{\"name\":\"q\"},\"x\\u0000r\":[1],\"glyph\":{\"name\":\"c\"}}");
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text, &storage);
    ASSERT_TRUE(r.enterBlock());
    QStringList names;
    int tag = 0;
    while (r.nextTag(tag))
        names << r.readObject().name();
    EXPECT_EQ(names, QStringList({"a", "b", "c"}));
}

} // namespace
