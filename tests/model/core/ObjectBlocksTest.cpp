#include "model/core/ObjectBlocks.h"
#include "model/core/ObjectXml.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterAdapter.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/support/TestKinds.h"
#include "model/workspace/StorageInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Code = StorageInfo::BlockParserExceptionCode;

class ObjectBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
    TestKindRegistration glyphKind{62};  // tag 11 "glyph" implies kind 62
};

QByteArray write(StorageInfo& storage, const std::function<void(BlockWriterTQC&)>& body)
{
    QByteArray bytes;
    BlockWriterTQC w(&bytes, &storage);
    body(w);
    return bytes;
}

// The code of the parser exception that reading throws, or -1.
int failureCode(const QByteArray& bytes, int mode, const std::function<void(BlockReader&)>& read)
{
    StorageInfo storage(mode);
    BlockReaderTQC r(bytes, &storage);
    try {
        read(r);
    } catch (const StorageInfo::BlockParserException& e) {
        return e.code();
    }
    return -1;
}

TEST_F(ObjectBlocksTest, FirstWriteHasTheTypeLaterWritesAReference)
{
    StorageInfo storage(StorageInfo::ModePackage);
    const bxObject a = makeTestValue(5);
    const QByteArray bytes = write(storage, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, a);          // type implied by the tag: 0
        w.writeTaggedObject(11, a);          // reference to number 0
        w.writeTaggedObject(13, a);          // still a reference under another tag
        w.writeTaggedObject(11, bxObject()); // nothing at all
    });
    // 11 | len 4 | -2 objectType 0 | -46 value 5 ; 11 | 7A 77 78 ; 13 | 7A 77 78
    EXPECT_EQ(bytes.toHex().toUpper(), "837C76784A7D837A7778857A7778");

    StorageInfo other(StorageInfo::ModePackage);
    const bxObject b = makeTestValue(6);
    const QByteArray typed = write(other, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(13, b);  // tag 13 implies 59: the type is stored
        w.writeObject(a);            // untagged: type 0; numbered 1 in this pass
        w.writeObject(a);
    });
    EXPECT_EQ(typed.toHex().toUpper(), "857C76B64A7E7C76784A7D7A7779");
}

TEST_F(ObjectBlocksTest, ReadingResolvesReferencesToTheSameObject)
{
    StorageInfo out(StorageInfo::ModeClipboard);
    const bxObject a = makeTestValue(5, "five");
    const bxObject b = makeTestValue(7);
    const QByteArray bytes = write(out, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, a);
        w.writeTaggedObject(11, b);
        w.writeTaggedObject(11, a);
    });

    StorageInfo in(StorageInfo::ModeClipboard);
    BlockReaderTQC r(bytes, &in);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    const bxObject ra = r.readObject();
    ASSERT_TRUE(r.nextTag(tag));
    const bxObject rb = r.readObject();
    ASSERT_TRUE(r.nextTag(tag));
    const bxObject ra2 = r.readObject();
    ASSERT_TRUE(ra.isValid());
    EXPECT_NE(ra, a);  // a new object
    EXPECT_EQ(ra.type(), 62);
    EXPECT_EQ(testValue(ra)->value, 5);
    EXPECT_EQ(testValue(ra)->text, "five");
    EXPECT_EQ(testValue(rb)->value, 7);
    EXPECT_EQ(ra2, ra);
    EXPECT_EQ(in.objectsRead().size(), 2);
}

TEST_F(ObjectBlocksTest, UntaggedObjectsAreReadWithTheCallersType)
{
    StorageInfo out(StorageInfo::ModePackage);
    const bxObject a = makeTestValue(3);
    const QByteArray bytes = write(out, [&](BlockWriterTQC& w) {
        ASSERT_TRUE(w.beginArray(1201, 2));
        w.writeObject(a);
        w.writeObject(a);
        w.endArray();
    });
    StorageInfo in(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &in);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterArray());
    QList<bxObject> read;
    while (!r.atEnd())
        read.append(r.readObjectOfType(62));
    r.leaveArray();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(testValue(read[0])->value, 3);
    EXPECT_EQ(read[1], read[0]);
}

TEST_F(ObjectBlocksTest, ReadingTheTypeCreatesNothing)
{
    StorageInfo out(StorageInfo::ModePackage);
    const bxObject a = makeTestValue(3);
    const QByteArray bytes = write(out, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, a);
        w.writeTaggedObject(13, makeTestValue(1));
    });
    StorageInfo in(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &in);
    const int before = TestValueImpl::liveCount;
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(r.readObjectType(), 62);
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(r.readObjectType(), 62);  // the stored type under a tag that implies another
    EXPECT_EQ(TestValueImpl::liveCount, before);
}

TEST_F(ObjectBlocksTest, SnapshotsUseIdentityKeysAndFillLiveObjects)
{
    StorageInfo out(StorageInfo::ModeSnapshot);
    const bxObject a = makeTestValue(9, "nine");
    const QByteArray bytes = write(out, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, a);
        w.writeTaggedObject(11, a);  // the key again, no fields
    });
    const quint64 key = objectKey(a);
    EXPECT_TRUE(out.objectsByKey().contains(key));

    testValue(a)->value = 1;
    testValue(a)->text.clear();
    StorageInfo in(StorageInfo::ModeSnapshot);
    in.objectsByKey().insert(key, a);
    BlockReaderTQC r(bytes, &in);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(r.readObject(), a);
    EXPECT_EQ(testValue(a)->value, 9);
    EXPECT_EQ(testValue(a)->text, "nine");
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(r.readObject(), a);

    // A key without a live object gives a null handle and skips the block.
    StorageInfo empty(StorageInfo::ModeSnapshot);
    BlockReaderTQC r2(bytes, &empty);
    ASSERT_TRUE(r2.nextTag(tag));
    EXPECT_TRUE(r2.readObject().isNull());
    ASSERT_TRUE(r2.nextTag(tag));
    EXPECT_EQ(tag, 11);
}

// Records the header calls of object writing in the text form's mode.
class RecordingWriter : public BlockWriterAdapter {
public:
    using BlockWriterAdapter::BlockWriterAdapter;
    void writeInt(int tag, qint32 v, qint32) override { log << QStringLiteral("int %1 %2").arg(tag).arg(v); }
    void writeBytesIfAny(int tag, const QByteArray& b) override
    {
        log << QStringLiteral("bytes %1 %2").arg(tag).arg(QString::fromUtf8(b));
    }
    void writeHref(int n) override { log << QStringLiteral("href %1").arg(n); }
    void writeString(int tag, const QString& s, const QString&) override
    {
        log << QStringLiteral("string %1 %2").arg(tag).arg(s);
    }
    void beginBlock(int tag) override { log << QStringLiteral("begin %1").arg(tag); }
    void endBlock() override { log << QStringLiteral("end"); }
    void writeTaggedObject(int tag, const bxObject& o) override { BlockWriter::writeTaggedObject(tag, o); }
    QStringList log;
};

TEST_F(ObjectBlocksTest, JsonModeWritesTheIdProperty)
{
    StorageInfo storage(StorageInfo::ModeJson);
    RecordingWriter w(&storage);
    bxObject a = makeTestValue(4);
    a.setProperty("id", QString::fromUtf8("g\xC3\xA9"));
    w.writeTaggedObject(11, a);
    w.writeTaggedObject(11, a);
    EXPECT_EQ(w.log, (QStringList{"begin 11", "int -2 0", QString::fromUtf8("bytes -65 g\xC3\xA9"),
                                  "int -46 4", "string -7 ", "end", "begin 11",
                                  QString::fromUtf8("string -1 g\xC3\xA9"),
                                  "end"}));
}

// An object met again without an id to refer to is written in full again:
// an empty reference would read back as nothing.
TEST_F(ObjectBlocksTest, JsonModeRewritesAnObjectWithoutId)
{
    StorageInfo storage(StorageInfo::ModeJson);
    RecordingWriter w(&storage);
    const bxObject a = makeTestValue(4);
    w.writeTaggedObject(11, a);
    w.writeTaggedObject(11, a);
    const QStringList once{"begin 11", "int -2 0", "bytes -65 ", "int -46 4", "string -7 ", "end"};
    EXPECT_EQ(w.log, once + once);
}

TEST_F(ObjectBlocksTest, IdentifierReferences)
{
    // The form of mode 5 as a reader meets it: an id string, then the type.
    StorageInfo scratch;
    const QByteArray bytes = write(scratch, [](BlockWriterTQC& w) {
        w.beginBlock(11);
        w.putString(-65, "first");
        w.putInt(-2, 0);
        w.putInt(-46, 8);
        w.endBlock();
        w.beginBlock(11);
        w.putString(-1, "first");
        w.endBlock();
    });
    StorageInfo in(StorageInfo::ModeJson);
    BlockReaderTQC r(bytes, &in);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    const bxObject first = r.readObject();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(testValue(first)->value, 8);
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(r.readObject(), first);
    EXPECT_EQ(in.objectsById().value("first"), first);

    const QByteArray unknown = write(scratch, [](BlockWriterTQC& w) {
        w.beginBlock(11);
        w.putString(-1, "nobody");
        w.endBlock();
    });
    EXPECT_EQ(failureCode(unknown, StorageInfo::ModeJson, [](BlockReader& r) {
                  int t; r.nextTag(t); r.readObject(); }),
              StorageInfo::BadReference);
}

TEST_F(ObjectBlocksTest, ReadFailuresCarryTheirCodes)
{
    StorageInfo scratch;
    auto block = [&](const std::function<void(BlockWriterTQC&)>& fields) {
        return write(scratch, [&](BlockWriterTQC& w) { w.beginBlock(11); fields(w); w.endBlock(); });
    };
    const QByteArray badHeader = block([](BlockWriterTQC& w) { w.putInt(-46, 1); });
    const QByteArray unknownType = block([](BlockWriterTQC& w) { w.putInt(-2, 4242); });
    const QByteArray refusing = block([](BlockWriterTQC& w) { w.putInt(-2, 0); w.putInt(-46, -1); });
    const QByteArray danglingRef = block([](BlockWriterTQC& w) { w.putInt(-1, 3); });
    const QByteArray negativeRef = block([](BlockWriterTQC& w) { w.putInt(-1, -1); });
    const QByteArray noTags = block([](BlockWriterTQC& w) { w.writeRawUInt(0); });  // a lone tag 0, no entry

    auto readObject = [](BlockReader& r) { int t; r.nextTag(t); r.readObject(); };
    auto readTyped = [](BlockReader& r) { int t; r.nextTag(t); r.readObjectOfType(62); };
    auto readType = [](BlockReader& r) { int t; r.nextTag(t); r.readObjectType(); };
    const int package = StorageInfo::ModePackage;

    EXPECT_EQ(failureCode(badHeader, package, readObject), StorageInfo::BadObjectHeader);
    EXPECT_EQ(failureCode(badHeader, package, readType), StorageInfo::BadObjectHeader);
    EXPECT_EQ(failureCode(unknownType, package, readObject), StorageInfo::UnknownType);
    EXPECT_EQ(failureCode(danglingRef, package, readObject), StorageInfo::BadReference);
    EXPECT_EQ(failureCode(negativeRef, package, readObject), StorageInfo::BadReference);
    EXPECT_EQ(failureCode(refusing, package, readTyped), StorageInfo::ObjectRefused);
    EXPECT_EQ(failureCode(refusing, StorageInfo::ModeJson, readObject), StorageInfo::ObjectRefused);
    EXPECT_EQ(failureCode(noTags, StorageInfo::ModeJson, readObject), StorageInfo::ObjectRefused);
    EXPECT_EQ(failureCode(QByteArray::fromHex("8378"), package, readType), StorageInfo::NoBlock);

    // Not failures: a refused object read untyped is a null handle that keeps
    // its number; a dangling typed reference gets a fresh object; an empty
    // block is a null handle.
    {
        StorageInfo in(package);
        BlockReaderTQC r(refusing, &in);
        int t;
        r.nextTag(t);
        EXPECT_TRUE(r.readObject().isNull());
        EXPECT_EQ(in.objectsRead().size(), 1);
    }
    {
        StorageInfo in(package);
        BlockReaderTQC r(danglingRef, &in);
        int t;
        r.nextTag(t);
        const bxObject fresh = r.readObjectOfType(62);
        ASSERT_TRUE(fresh.isValid());
        EXPECT_EQ(testValue(fresh)->value, 0);
        EXPECT_TRUE(in.objectsRead().isEmpty());
    }
    {
        StorageInfo in(package);
        BlockReaderTQC r(QByteArray::fromHex("8378"), &in);
        int t;
        r.nextTag(t);
        EXPECT_TRUE(r.readObject().isNull());
    }
}

TEST_F(ObjectBlocksTest, EveryContextNumbersItsOwnObjects)
{
    const bxObject a = makeTestValue(1);
    StorageInfo first(StorageInfo::ModePackage), second(StorageInfo::ModePackage);
    const QByteArray one = write(first, [&](BlockWriterTQC& w) { w.writeTaggedObject(11, a); });
    const QByteArray two = write(second, [&](BlockWriterTQC& w) { w.writeTaggedObject(11, a); });
    EXPECT_EQ(one, two);  // written in full under each context
    EXPECT_NE(first.passStamp(), second.passStamp());
    EXPECT_NE(first.passStamp(), 0u);
}

TEST_F(ObjectBlocksTest, ANewPassWritesEverythingAgainFromNumberZero)
{
    StorageInfo storage(StorageInfo::ModePackage);
    const bxObject a = makeTestValue(1), b = makeTestValue(2);
    const QByteArray first = write(storage, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, a);
        w.writeTaggedObject(11, b);
    });
    const quint64 firstPass = storage.passStamp();
    beginWritePass(storage);
    EXPECT_GT(storage.passStamp(), firstPass);
    EXPECT_EQ(storage.nextWriteIndex(), 0);
    // b first this time: it is numbered 0, and a reference to it says 0.
    const QByteArray second = write(storage, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, b);
        w.writeTaggedObject(11, b);
    });
    EXPECT_EQ(b.impl()->writeIndex(), 0);
    StorageInfo in(StorageInfo::ModePackage);
    BlockReaderTQC r(second, &in);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    const bxObject rb = r.readObject();
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(r.readObject(), rb);  // the reference resolves
    EXPECT_EQ(testValue(rb)->value, 2);
}

TEST_F(ObjectBlocksTest, PassIdsNeverRepeat)
{
    // An object written in the first pass must be written in full in a pass
    // that a wrapping 8-bit stamp could not tell from the first.
    const bxObject a = makeTestValue(3);
    StorageInfo storage(StorageInfo::ModePackage);
    const QByteArray full = write(storage, [&](BlockWriterTQC& w) { w.writeTaggedObject(11, a); });
    // 255 passes bring a stamp cycling 1..255 back to the first pass's value.
    for (int i = 0; i < 255; ++i)
        beginWritePass(storage);
    EXPECT_EQ(write(storage, [&](BlockWriterTQC& w) { w.writeTaggedObject(11, a); }), full);
}

TEST_F(ObjectBlocksTest, ReferenceBeyondTheObjectsRead)
{
    StorageInfo scratch;
    const QByteArray bytes = write(scratch, [](BlockWriterTQC& w) {
        for (int i = 0; i < 3; ++i) {
            w.beginBlock(11);
            w.putInt(-2, 0);
            w.putInt(-46, i + 1);
            w.endBlock();
        }
        w.beginBlock(11);
        w.putInt(-1, 5);
        w.endBlock();
    });
    auto readFour = [&](bool typed) {
        StorageInfo in(StorageInfo::ModePackage);
        BlockReaderTQC r(bytes, &in);
        int tag = 0;
        bxObject last;
        for (int i = 0; i < 4; ++i) {
            r.nextTag(tag);
            last = typed ? r.readObjectOfType(62) : r.readObject();
        }
        EXPECT_EQ(in.objectsRead().size(), 3);
        return last;
    };
    try {
        readFour(false);
        ADD_FAILURE() << "no exception";
    } catch (const StorageInfo::BlockParserException& e) {
        EXPECT_EQ(e.code(), StorageInfo::BadReference);
    }
    const bxObject fresh = readFour(true);
    ASSERT_TRUE(fresh.isValid());
    EXPECT_EQ(testValue(fresh)->value, 0);
}

TEST_F(ObjectBlocksTest, SnapshotHeaderHoldsTheAddressAndTheContentOnce)
{
    StorageInfo storage(StorageInfo::ModeSnapshot);
    const bxObject a = makeTestValue(5);
    const QByteArray bytes = write(storage, [&](BlockWriterTQC& w) {
        w.writeTaggedObject(11, a);
        w.writeTaggedObject(11, a);
    });
    StorageInfo scratch(StorageInfo::ModeSnapshot);
    BlockReaderTQC r(bytes, &scratch);
    int tag = 0;
    for (int block = 0; block < 2; ++block) {
        ASSERT_TRUE(r.nextTag(tag));
        ASSERT_TRUE(r.enterBlock());
        ASSERT_TRUE(r.nextTag(tag));
        EXPECT_EQ(tag, -1);
        quint64 key = 0;
        r.readUInt64(key);
        EXPECT_EQ(key, objectKey(a));
        const bool hasContent = r.nextTag(tag);
        EXPECT_EQ(hasContent, block == 0);  // no kind, content only the first time
        if (hasContent)
            EXPECT_EQ(tag, -46);
        r.leaveBlock();
    }
    EXPECT_EQ(storage.objectsByKey().value(objectKey(a)), a);  // kept alive by the context
}

} // namespace
