#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/workspace/StorageInfo.h"

#include <QImage>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

#include <random>

namespace {

// Reads everything a reader can find: every block entered, every value tag
// read as a length-carrying kind so corrupt lengths are met. Counts steps so
// a hang shows as a failure.
int walk(BlockReaderTQC& r, int depth, int& steps)
{
    int tag = 0;
    while (r.nextTag(tag)) {
        if (++steps > 100000)
            return steps;
        if (tag > 0) {
            if (depth < 64 && r.enterBlock()) {
                walk(r, depth + 1, steps);
                r.leaveBlock();
            }
        } else {
            QString s;
            QByteArray b;
            switch ((-tag) % 4) {
            case 0: r.readString(s); break;
            case 1: r.readBytes(b); break;
            case 2: r.readData(b); break;
            default: { double d; r.readDouble(d); } break;
            }
        }
    }
    return steps;
}

QByteArray sample()
{
    StorageInfo storage;
    QByteArray bytes;
    BlockWriterTQC w(&bytes, &storage);
    w.beginBlock(10);
    w.putString(-7, "A name");
    w.putBytes(-251, QByteArray(40, 'x'));
    w.putData(-267, "\1\2\3\4\5\6", 6);
    QPen pen(Qt::DashLine);
    pen.setWidthF(3.25);
    w.writePen(27, pen, true);
    w.writeTransform(17, QTransform(1, 2, 3, 4, 5, 6));
    if (w.beginArray(1201, 3)) {
        for (int i = 0; i < 3; ++i) {
            w.beginBlock(0);
            w.putInt(-16, i * 1000);
            w.putString(-8, QString(i + 1, QChar('q')));
            w.endBlock();
        }
        w.endArray();
    }
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    w.writeImage(21, image);
    w.endBlock();
    return bytes;
}

TEST(BlockReaderRobustness, MutatedAndTruncatedDataEndsCleanly)
{
    initBlockTags();
    const QByteArray original = sample();
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = original;
        const int mutations = 1 + int(random() % 4);
        for (int m = 0; m < mutations; ++m)
            bytes[int(random() % bytes.size())] = char(random() % 256);
        if (round % 3 == 0)
            bytes.truncate(int(random() % bytes.size()));
        StorageInfo storage;
        BlockReaderTQC r(bytes, &storage);
        int steps = 0;
        walk(r, 0, steps);
        ASSERT_LE(steps, 100000) << "round " << round;
        // Whatever happened inside, the reader ends at the end of the data.
        int tag = 0;
        EXPECT_FALSE(r.nextTag(tag)) << "round " << round;
    }
}

TEST(BlockReaderRobustness, LegacyRecordsOfRandomBytesEnd)
{
    std::mt19937 random(777);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(1 + int(random() % 64), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random() % 256);
        StorageInfo storage;
        LegacyBlockReader r(bytes, &storage);
        // Every pass consumes at least one byte, and past the end every read
        // gives 0, which ends every record: the loop must reach the end.
        for (int pass = 0; pass < 1000 && !r.failed(); ++pass) {
            QPen pen;
            r.readPen(pen);
            QBrush brush;
            r.readBrush(brush);
            r.readTransform();
            r.readString();
            r.readObject();
        }
        EXPECT_TRUE(r.failed()) << "round " << round;
    }
}

} // namespace
