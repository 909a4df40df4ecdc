#include "model/formats/LegacyBlockReader.h"
#include "model/support/TestKinds.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

TEST(LegacyBlockReader, Integers)
{
    const struct { const char* bytes; qint32 value; } cases[] = {
        {"05", 5}, {"85", -5}, {"502C01", 300}, {"D02C01", -300}, {"4400", 0},
        {"4FFF", 255},  // the low four bits of the first byte are not used
        {"7078563412", 0x12345678}, {"60010203", 0x030201},
    };
    for (const auto& c : cases) {
        StorageInfo storage;
        LegacyBlockReader r(hex(c.bytes), &storage);
        EXPECT_EQ(r.readInt(), c.value) << c.bytes;
        EXPECT_FALSE(r.failed()) << c.bytes;
    }
}

TEST(LegacyBlockReader, Reals)
{
    const struct { const char* bytes; double value; } cases[] = {
        {"44 05", 0.5}, {"63 30 39", 12.345}, {"73 01 E2 40", 123.456}, {"C4 05", -0.5},
        {"3F", 63.0}, {"BF", -63.0}, {"43 FF", 1023.0},
    };
    for (const auto& c : cases) {
        StorageInfo storage;
        LegacyBlockReader r(QByteArray::fromHex(QByteArray(c.bytes).replace(' ', "")), &storage);
        EXPECT_DOUBLE_EQ(r.readReal(), c.value) << c.bytes;
    }
}

TEST(LegacyBlockReader, PenRecordChangesOnlyTheFieldsItHolds)
{
    // -81 2.5 ; -9 2 ; 0
    StorageInfo storage;
    LegacyBlockReader r(hex("C051" "4419" "89" "02" "00" "07"), &storage);
    QPen pen(QBrush(Qt::blue), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    r.readPen(pen);
    EXPECT_DOUBLE_EQ(pen.widthF(), 2.5);
    EXPECT_EQ(pen.style(), Qt::DashLine);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(pen.color(), QColor(Qt::blue));
    EXPECT_EQ(r.readInt(), 7);  // the record ended at its 0
}

TEST(LegacyBlockReader, BrushColoursAreOpaque)
{
    // -65 colour 0x00FF8000 (alpha 0) ; -9 style 2 ; 0
    StorageInfo storage;
    LegacyBlockReader r(hex("C041" "600080FF" "89" "02" "00"), &storage);
    QBrush brush(Qt::black, Qt::NoBrush);
    r.readBrush(brush);
    EXPECT_EQ(brush.color(), QColor(255, 128, 0, 255));
    EXPECT_EQ(brush.style(), Qt::Dense1Pattern);
}

TEST(LegacyBlockReader, TransformRecordAndPositiveTags)
{
    // A positive tag 3 with length 0 is passed over; -28 dx 5 ; -29 dy -0.5 ; -24 m11 2 ; 0
    StorageInfo storage;
    LegacyBlockReader r(hex("03" "00" "9C05" "9DC405" "9802" "00"), &storage);
    EXPECT_EQ(r.readTransform(), QTransform(2, 0, 0, 1, 5, -0.5));
}

TEST(LegacyBlockReader, ObjectRecords)
{
    TestKindRegistration kind(62);
    // -2 type 62 ; -1 ignored 9 ; -3 then the object's fields: -46 7, 0 ; 0
    {
        StorageInfo storage;
        LegacyBlockReader r(hex("82" "403E" "81" "09" "83" "AE07" "00" "00" "05"), &storage);
        const bxObject o = r.readObject();
        ASSERT_TRUE(o.isValid());
        EXPECT_EQ(o.type(), 62);
        EXPECT_EQ(testValue(o)->value, 7);
        EXPECT_EQ(r.readInt(), 5);
    }
    // An unknown type gives a null handle at once.
    {
        StorageInfo storage;
        LegacyBlockReader r(hex("82" "4063" "83" "AE07" "00" "00"), &storage);
        EXPECT_TRUE(r.readObject().isNull());
    }
    // Truncated data ends the record: reads past the end give 0.
    {
        StorageInfo storage;
        LegacyBlockReader r(hex("82" "403E" "83" "AE"), &storage);
        const bxObject o = r.readObject();
        ASSERT_TRUE(o.isValid());
        EXPECT_TRUE(r.failed());
    }
}

TEST(LegacyBlockReader, StringsAndCorruptLengths)
{
    StorageInfo storage;
    LegacyBlockReader r(hex("000000020041" "FFFFFFFF" "7FFFFFF0"), &storage);
    EXPECT_EQ(r.readString(), "A");
    EXPECT_TRUE(r.readString().isNull());
    EXPECT_TRUE(r.readString().isEmpty());  // no 2 GB allocation
    EXPECT_TRUE(r.failed());
}

} // namespace
