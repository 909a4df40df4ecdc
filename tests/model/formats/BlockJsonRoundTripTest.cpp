// What the JSON block writer writes, both JSON readers read back unchanged.

#include "model/formats/BlockReaderJSON.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QBuffer>
#include <QImage>
#include <QPen>
#include <QTextStream>
#include <QTransform>

#include <gtest/gtest.h>

#include <memory>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

enum class ReaderKind { Document, Token };

class BlockJsonRoundTrip : public ::testing::TestWithParam<ReaderKind> {
protected:
    static void SetUpTestSuite() { initBlockTags(); }

    QByteArray write(bool pretty)
    {
        StorageInfo storage(StorageInfo::ModeJson);
        QString text;
        QTextStream stream(&text);
        BlockWriterJSON w(&stream, {}, &storage, nullptr, pretty);
        w.beginBlock(0);
        w.writeInt(-999, 8, 0);
        w.writeString(-7, QString::fromUtf8("Caf\xC3\xA9 \"bold\"\\\t\x01 \xF0\x9F\x98\x80"), QString());
        w.writeBytesIfAny(-65, QByteArray("glyph.a"));
        w.putBytes(-251, QByteArray("\x00\x01\xff search", 10));
        w.putData(-267, "\x00\x10\xfe", 3);
        w.writeColor(-9, QColor(255, 0, 0, 128), QColor(Qt::black));
        w.writeColor(-10, QColor(0, 0, 0, 0), QColor(Qt::black));  // colorIx tag, as a colour
        w.writePoint(-33, QPointF(12.5, -3), QPointF());
        w.writeRect(-156, QRectF(-1, 2.25, 30, 40), QRectF());
        w.writeBool(-311, true, false);
        w.writeBool(-140, true, false);
        w.writeUChar(-22, 0xE9, 0);
        w.writeChar(-14, '"', 0);
        w.writeChar(-15, char(-3), 0);
        w.writeUInt64(-252, quint64(1) << 62, 0);
        w.writeUInt(-23, 0xFFFFFFFFu, 0);
        w.writeInt(-16, -5, 0);
        w.writeDouble(-24, 2.25, 0);
        w.writePen(27, QPen(QBrush(Qt::blue), 2.5, Qt::DashLine), false);
        w.writeTransform(17, QTransform::fromTranslate(5, 0));
        if (w.beginArray(1010, 2)) {
            w.writeRawString(QStringLiteral("a\"b"));
            w.writeRawString(QStringLiteral("_]"));
            w.endArray();
        }
        if (w.beginArray(1011, 2)) {
            w.writeRawUInt(0xFFFFFFFFu);
            w.writeRawUInt(65);
            w.endArray();
        }
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30));
        w.writeImage(21, image);
        w.endBlock();
        w.finish();
        stream.flush();
        return text.toUtf8();
    }

    std::unique_ptr<BlockReader> reader(const QByteArray& text)
    {
        m_text = text;
        if (GetParam() == ReaderKind::Document)
            return std::make_unique<BlockReaderQJSON>(m_text, &m_storage);
        m_buffer = std::make_unique<QBuffer>(&m_text);
        m_buffer->open(QIODevice::ReadOnly);
        return std::make_unique<BlockReaderJSON>(m_buffer.get(), &m_storage);
    }

    StorageInfo m_storage{StorageInfo::ModeJson};
    QByteArray m_text;
    std::unique_ptr<QBuffer> m_buffer;
};

TEST_P(BlockJsonRoundTrip, EveryValueKindComesBack)
{
    for (const bool pretty : {false, true}) {
        const QByteArray text = write(pretty);
        auto r = reader(text);
        ASSERT_TRUE(r->enterBlock());
        QSet<int> seen;
        int tag = 0;
        while (r->nextTag(tag)) {
            seen.insert(tag);
            switch (tag) {
            case -999: { qint32 v = 0; r->readInt(v); EXPECT_EQ(v, 8); break; }
            case -7: {
                QString s;
                r->readString(s);
                EXPECT_EQ(s, QString::fromUtf8("Caf\xC3\xA9 \"bold\"\\\t\x01 \xF0\x9F\x98\x80"));
                break;
            }
            case -65: { QString s; r->readString(s); EXPECT_EQ(s, QStringLiteral("glyph.a")); break; }
            case -251: { QByteArray b; r->readBytes(b); EXPECT_EQ(b, QByteArray("\x00\x01\xff search", 10)); break; }
            case -267: { QByteArray b; r->readData(b); EXPECT_EQ(b, QByteArray("\x00\x10\xfe", 3)); break; }
            case -9: { QColor c; r->readColor(c); EXPECT_EQ(c.rgba(), qRgba(255, 0, 0, 128)); break; }
            case -10: { QColor c(Qt::red); r->readColor(c); EXPECT_EQ(c.rgba(), qRgba(0, 0, 0, 0)); break; }
            case -33: { QPointF p; r->readPoint(p); EXPECT_EQ(p, QPointF(12.5, -3)); break; }
            case -156: { QRectF x; r->readRect(x); EXPECT_EQ(x, QRectF(-1, 2.25, 30, 40)); break; }
            case -311: case -140: { bool b = false; r->readBool(b); EXPECT_TRUE(b) << tag; break; }
            case -22: { uchar c = 0; r->readUChar(c); EXPECT_EQ(c, 0xE9); break; }
            case -14: { char c = 0; r->readChar(c); EXPECT_EQ(c, '"'); break; }
            case -15: { char c = 0; r->readChar(c); EXPECT_EQ(c, char(-3)); break; }
            case -252: { quint64 v = 0; r->readUInt64(v); EXPECT_EQ(v, quint64(1) << 62); break; }
            case -23: { quint32 v = 0; r->readUInt(v); EXPECT_EQ(v, 0xFFFFFFFFu); break; }
            case -16: { qint32 v = 0; r->readInt(v); EXPECT_EQ(v, -5); break; }
            case -24: { double v = 0; r->readDouble(v); EXPECT_EQ(v, 2.25); break; }
            case 27: {
                ASSERT_TRUE(r->enterBlock());
                QPen pen;
                r->readPen(pen);
                r->leaveBlock();
                EXPECT_EQ(pen.widthF(), 2.5);
                EXPECT_EQ(pen.style(), Qt::DashLine);
                EXPECT_EQ(pen.color(), QColor(Qt::blue));
                break;
            }
            case 17: {
                ASSERT_TRUE(r->enterBlock());
                QTransform t;
                r->readTransform(t);
                r->leaveBlock();
                EXPECT_EQ(t, QTransform::fromTranslate(5, 0));
                break;
            }
            case 1010: {
                ASSERT_TRUE(r->enterArray());
                QStringList names;
                while (!r->atEnd()) {
                    QString s;
                    r->readUtf8String(s);
                    names << s;
                }
                r->leaveArray();
                EXPECT_EQ(names, QStringList({"a\"b", "_]"}));
                break;
            }
            case 1011: {
                ASSERT_TRUE(r->enterArray());
                QList<quint32> values;
                while (!r->atEnd()) {
                    quint32 v = 0;
                    r->readUInt(v);
                    values << v;
                }
                r->leaveArray();
                EXPECT_EQ(values, QList<quint32>({0xFFFFFFFFu, 65}));
                break;
            }
            case 21: {
                QImage image;
                ASSERT_TRUE(r->readImage(image));
                EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 30));
                break;
            }
            default: ADD_FAILURE() << "unexpected tag " << tag;
            }
        }
        r->leaveBlock();
        EXPECT_EQ(seen.size(), 23) << (pretty ? "pretty" : "compact");
        EXPECT_FALSE(r->hasErrors()) << r->errors().join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, BlockJsonRoundTrip, ::testing::Values(ReaderKind::Document, ReaderKind::Token),
                         [](const ::testing::TestParamInfo<ReaderKind>& info) {
                             return info.param == ReaderKind::Document ? "Document" : "Token";
                         });

} // namespace
