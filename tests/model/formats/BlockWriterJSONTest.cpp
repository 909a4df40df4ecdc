#include "model/formats/BlockWriterJSON.h"

#include "model/formats/BlockTags.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPen>
#include <QTextStream>

#include <gtest/gtest.h>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#include <functional>

namespace {

using WriteFn = std::function<void(BlockWriterJSON&)>;

class BlockWriterJSONTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initBlockTags(); }

    // The document {members} as the writer produces it.
    QString document(const WriteFn& members, bool pretty = false, double decimals = 2.0,
                     const QMap<int, QString>& ids = {})
    {
        StorageInfo storage(StorageInfo::ModeJson);
        storage.setDecimals(decimals);
        QString text;
        QTextStream stream(&text);
        BlockWriterJSON writer(&stream, ids, &storage, nullptr, pretty);
        EXPECT_TRUE(writer.hasFormat(BlockWriter::FormatJson));
        writer.beginBlock(0);
        members(writer);
        writer.endBlock();
        writer.finish();
        stream.flush();
        return text;
    }

    // The compact document without its line feeds.
    QString compact(const WriteFn& members, double decimals = 2.0, const QMap<int, QString>& ids = {})
    {
        return document(members, false, decimals, ids).remove(QLatin1Char('\n'));
    }
};

TEST_F(BlockWriterJSONTest, VersionDocumentCompactAndPretty)
{
    const WriteFn version = [](BlockWriterJSON& w) { w.writeInt(-999, 8, 0); };
    EXPECT_EQ(document(version, false), QStringLiteral("{\"version\":8\n}\n"));
    EXPECT_EQ(document(version, true), QStringLiteral("{\n  \"version\":8\n}\n"));
}

TEST_F(BlockWriterJSONTest, PrettyModePutsOneItemPerLineWithCommasAtLineEnd)
{
    const QString text = document(
        [](BlockWriterJSON& w) {
            w.writeInt(-999, 8, 0);
            w.beginBlock(10);
            w.writeString(-7, QStringLiteral("Sans"), QString());
            ASSERT_TRUE(w.beginArray(1011, 2));
            w.writeRawUInt(65);
            w.writeRawUInt(66);
            w.endArray();
            w.endBlock();
        },
        true);
    EXPECT_EQ(text, QStringLiteral("{\n"
                                   "  \"version\":8,\n"
                                   "  \"font\":{\n"
                                   "    \"name\":\"Sans\",\n"
                                   "    \"unicodes\":[\n"
                                   "      65,\n"
                                   "      66\n"
                                   "    ]\n"
                                   "  }\n"
                                   "}\n"));
}

TEST_F(BlockWriterJSONTest, TaggedItemsInArraysBecomeOneMemberObjects)
{
    const QString text = compact([](BlockWriterJSON& w) {
        ASSERT_TRUE(w.beginArray(1201, 4));
        w.writeInt(-16, 3, 0);       // tagged value
        w.beginBlock(17);             // tagged block
        w.writeDouble(-234, 5, 0);
        w.endBlock();
        ASSERT_TRUE(w.beginArray(1011, 1));  // tagged array
        w.writeRawUInt(7);
        w.endArray();
        w.beginBlock(0);              // anonymous block
        w.writeBool(-5, true, false);
        w.endBlock();
        w.endArray();
        EXPECT_FALSE(w.beginArray(1236, 0));  // empty: nothing at all
        w.writeKeyValue(QStringLiteral("upm"), QStringLiteral("1000"), false);
        w.writeKeyValue(QStringLiteral("k\""), QStringLiteral("v\n"), true);
    });
    EXPECT_EQ(text, QStringLiteral("{\"glyphs\":[{\"index\":3},{\"tx\":{\"xOffset\":5}},{\"unicodes\":[7]},"
                                   "{\"locked\":true}],\"upm\":1000,\"k\\\"\":\"v\\n\"}"));
    EXPECT_FALSE(QJsonDocument::fromJson(text.toUtf8()).isNull());
}

TEST_F(BlockWriterJSONTest, NumbersFollowTheStoragePrecision)
{
    struct Case {
        double value;
        double decimals;
        const char* expected;
    };
    const Case cases[] = {
        {2, 2, "2"},        {2.5, 2, "2.50"}, {2.999999, 2, "3.00"}, {0.000001, 2, "0"},
        {-7.25, 2, "-7.25"}, {2.5, 0, "3"},    {2.4, 0, "2"},          {3.5, 2.9, "3.50"},
        {3e9, 2, "3000000000"}, {qQNaN(), 2, "0"},
    };
    for (const Case& c : cases) {
        const QString text = compact([&](BlockWriterJSON& w) { w.putDouble(-46, c.value); }, c.decimals);
        EXPECT_EQ(text, QStringLiteral("{\"value\":%1}").arg(QLatin1String(c.expected))) << c.value;
    }
}

TEST_F(BlockWriterJSONTest, DefaultsAndForcingMarkers)
{
    const QString text = compact([](BlockWriterJSON& w) {
        w.writeDouble(-46, 1.0000005, 1.0);       // within 1e-6: left out
        w.writeDouble(-24, 0.0, 16777215.0);      // marker default: written
        w.writeInt(-16, 0, 0);                    // equal: left out
        w.writeInt(-13, 0, 0xFFFFFF);             // marker: written
        w.writeInt(-2, 0, 0xFFFFFF);              // objectType 0: never
        w.writeInt(-3, 5, 0);                     // elementDataType: never
        w.writeUInt(-23, 0xFFFFFFFFu, 0);         // unsigned decimal
        w.writeUInt64(-252, 0, 0xFFFFFF);         // marker: written
        w.writeUInt64(-17, 9, 9);                 // equal: left out
        w.writePoint(-33, QPointF(0.00000005, 3), QPointF());
        w.writePoint(-12, QPointF(1e-13, 0), QPointF());  // within 1e-12: left out
        w.writeRect(-156, QRectF(0, 0.5, 10, 20), QRectF());
        w.writeRect(-206, QRectF(1, 2, 3, 4), QRectF(1, 2, 3, 4 + 1e-13));
        w.writeBool(-30, false, false);
        w.putBool(-31, false);
        w.writeString(-20, QString(), QStringLiteral("x"));  // empty: left out
        w.putString(-21, QString());                        // put: always
        w.writeInt(-2, 62, 0xFFFFFF);
    });
    EXPECT_EQ(text, QStringLiteral("{\"angle\":0,\"flags\":0,\"snapFlags\":4294967295,\"packageId\":0,"
                                   "\"point\":\"0 3\",\"brect\":\"0 0.50 10 20\",\"filled\":false,"
                                   "\"text\":\"\",\"objectType\":62}"));
}

TEST_F(BlockWriterJSONTest, DoublesWithin1e6OfTheDefaultAreLeftOut)
{
    const struct {
        double value, def;
        bool written;
    } cases[] = {
        {1e-5, 0, true}, {-1e-5, 0, true}, {100.00001, 100, true},
        {1e-7, 0, false}, {-1e-7, 0, false}, {100.0000001, 100, false},
    };
    for (const auto& c : cases) {
        const QString text = compact([&](BlockWriterJSON& w) { w.writeDouble(-46, c.value, c.def); }, 6);
        EXPECT_EQ(text.contains(QLatin1String("\"value\"")), c.written) << c.value << " " << text.toStdString();
    }
}

TEST_F(BlockWriterJSONTest, OnlyBytesBelowSpaceAreEscaped)
{
    const struct {
        QString text;
        const char* expected;  // UTF-8, between the quotes
    } cases[] = {
        {QStringLiteral("a b"), "a b"},
        {QString(QChar(0x1f)), "\\u001f"},
        {QString(QChar(0x7f)), "\x7f"},
        {QString::fromUtf8("\xc3\xa9\xce\xa9"), "\xc3\xa9\xce\xa9"},
    };
    for (const auto& c : cases) {
        const QString text = compact([&](BlockWriterJSON& w) { w.writeString(-7, c.text, QString()); });
        EXPECT_EQ(text, QStringLiteral("{\"name\":\"") + QString::fromUtf8(c.expected) + QStringLiteral("\"}"))
            << c.expected;
    }
}

TEST_F(BlockWriterJSONTest, ColoursByKeywordOrHexKeepingAlpha)
{
    struct Case {
        QColor colour;
        const char* expected;
    };
    const Case cases[] = {
        {QColor(0, 255, 255), "cyan"},
        {QColor(255, 0, 255), "magenta"},
        {QColor(128, 128, 128), "grey"},
        {QColor(0, 0, 0, 0), "transparent"},
        {QColor(0x12, 0x34, 0x56), "#123456"},
        {QColor(255, 0, 0, 128), "#80ff0000"},
    };
    for (const Case& c : cases) {
        const QString text = compact([&](BlockWriterJSON& w) { w.writeColor(-9, c.colour, QColor(Qt::black)); });
        EXPECT_EQ(text, QStringLiteral("{\"color\":\"%1\"}").arg(QLatin1String(c.expected)));
    }
    EXPECT_EQ(compact([](BlockWriterJSON& w) { w.writeColor(-9, QColor(Qt::black), QColor(Qt::black)); }),
              QStringLiteral("{}"));
}

TEST_F(BlockWriterJSONTest, StringsCharactersAndBytes)
{
    const QString text = compact([](BlockWriterJSON& w) {
        w.writeString(-7, QStringLiteral("\"\\\t") + QChar(1) + QStringLiteral("/é"), QString());
        w.writeUChar(-22, '"', 0);
        w.writeChar(-14, char(0xE9), 0);
        w.writeBytesIfAny(-65, QByteArray("glyph.a"));
        w.putBytes(-251, QByteArray("a\0b", 3));
        w.writeBytesIfAny(-63, QByteArray("\xff\x01", 2));
        w.writeBytesIfAny(-64, QByteArray());
        w.putData(-267, "\x01\xab", 2);
        w.putData(-268, "x", 0);
    });
    EXPECT_EQ(text, QString::fromUtf8("{\"name\":\"\\\"\\\\\\t\\u0001/é\",\"mark\":\"\\\\\\\"\","
                                      "\"markerKey\":\"\xEF\xBF\xA9\",\"id\":\"glyph.a\","
                                      "\"searchStorage\":{\"hex\":\"610062\"},"
                                      "\"graphRouteIxs\":{\"hex\":\"ff01\"},\"CVT\":\"01ab\"}"));
}

TEST_F(BlockWriterJSONTest, BrushesPensAndImages)
{
    const QString text = compact([](BlockWriterJSON& w) {
        w.writeBrush(28, QBrush(Qt::black), true);          // solid black: never
        w.writeBrush(28, QBrush(), false);                  // no brush: not unless forced
        w.writeBrush(28, QBrush(), true);
        w.writeBrush(28, QBrush(Qt::red, Qt::Dense4Pattern), false);
        w.writePen(27, QPen(Qt::NoPen), false);
        w.writePen(27, QPen(Qt::NoPen), true);
    });
    EXPECT_EQ(text, QStringLiteral("{\"brush\":{\"style\":0},\"brush\":{\"color\":\"red\",\"style\":5},"
                                   "\"pen\":{\"style\":0}}"));

    QImage image(2, 1, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString withImage = compact([&](BlockWriterJSON& w) { w.writeImage(21, image); });
    const QJsonObject root = QJsonDocument::fromJson(withImage.toUtf8()).object();
    const QByteArray png = QByteArray::fromHex(root[QStringLiteral("image")].toObject()[QStringLiteral("PNG")]
                                                   .toString().toLatin1());
    QImage back;
    ASSERT_TRUE(back.loadFromData(png, "PNG"));
    EXPECT_EQ(back.pixelColor(1, 0), QColor(Qt::blue));
}

TEST_F(BlockWriterJSONTest, HrefAndIdComeFromTheIdMap)
{
    const QMap<int, QString> ids{{4, QStringLiteral("glyph.a")}};
    EXPECT_EQ(compact(
                  [](BlockWriterJSON& w) {
                      w.writeHref(4);
                      w.writeHref(5);  // no id text: nothing
                      w.writeId(4);
                  },
                  2.0, ids),
              QStringLiteral("{\"href\":\"glyph.a\",\"id\":\"glyph.a\"}"));
}

TEST_F(BlockWriterJSONTest, RootKeysAndUnnamedTags)
{
    EXPECT_EQ(compact([](BlockWriterJSON& w) {
                  w.beginRoot(QStringLiteral("a\"b"));
                  w.writeBool(-140, true, false);  // an unnamed master-lock tag
                  w.endBlock();
              }),
              QStringLiteral("{\"a\\\"b\":{\"undefined_tag_-140\":true}}"));
}

} // namespace
