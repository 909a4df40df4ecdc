#include "model/core/Model.h"
#include "model/core/ObjectBlocks.h"
#include "model/core/ObjectImpl.h"
#include "model/core/ObjectXml.h"
#include "model/core/State.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/workspace/StorageInfo.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A kind with one attribute "v" in its XML form.
class XmlValueImpl : public ObjectImpl {
public:
    static int kind;  // the kind new instances take
    int type() const override { return myKind; }
    void writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&) override
    {
        XMLWriterHelper::addAttribute(element, QStringLiteral("v"), value);
    }
    bool readXml(const QDomElement& element, StorageInfo&) override
    {
        value = element.attribute(QStringLiteral("v")).toInt();
        return true;
    }
    template <int K>
    static ObjectImpl* create()
    {
        auto* impl = new XmlValueImpl;
        impl->myKind = K;
        return impl;
    }
    int myKind = kind;
    int value = 0;
};
int XmlValueImpl::kind = 60;

class ObjectXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous.append(bxModel::registerKind(60, &XmlValueImpl::create<60>));
        previous.append(bxModel::registerKind(51, &XmlValueImpl::create<51>));
        previous.append(bxModel::registerKind(59, &XmlValueImpl::create<59>));
        previous.append(bxModel::registerKind(47, &XmlValueImpl::create<47>));
    }
    void TearDown() override
    {
        for (int i = 0; i < kinds.size(); ++i)
            bxModel::registerKind(kinds[i], previous[i]);
    }
    static bxObject make(int value, int kind = 60)
    {
        XmlValueImpl::kind = kind;
        auto* impl = new XmlValueImpl;
        impl->value = value;
        XmlValueImpl::kind = 60;
        return bxObject(impl);
    }
    static int valueOf(const bxObject& o) { return static_cast<XmlValueImpl*>(o.impl())->value; }
    // A package folder with an empty "objects" folder, and a writer of the
    // object files in it.
    static void makeObjectsFolder(const QTemporaryDir& folder) { QDir(folder.path()).mkdir("objects"); }
    static void writeObjectFile(const QTemporaryDir& folder, const QString& name, const QByteArray& xml)
    {
        QFile f(folder.path() + "/objects/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    static QDomElement parse(const QString& xml)
    {
        static QDomDocument doc;
        doc.setContent(xml);
        return doc.documentElement();
    }
    QString written(const bxObject& o, StorageInfo& storage, int expectedKind = -1)
    {
        XmlNode element = doc.createElement(QStringLiteral("obj"));
        writeXmlType(o, element, doc, storage, expectedKind);
        return XMLWriterHelper::render(element, QString(), QStringLiteral("  ")).trimmed();
    }

    const QList<int> kinds{60, 51, 59, 47};
    QList<bxModel::Creator> previous;
    XMLWriterHelper doc;
};

TEST_F(ObjectXmlTest, FolderPackageReferences)
{
    StorageInfo storage(StorageInfo::ModeFolder);
    const bxObject shared = make(4), stored = make(5), plain = make(6);
    storage.xmlSharedObjects().insert(objectKey(shared));
    storage.xmlHrefs().insert(objectKey(stored), QStringLiteral("o1"));

    EXPECT_EQ(written(shared, storage), "<obj id=\"1\" v=\"4\"/>");
    EXPECT_EQ(written(shared, storage), "<obj idref=\"1\"/>");
    EXPECT_EQ(written(stored, storage), "<obj href=\"o1\"/>");
    storage.setXmlInlineOnce(true);
    EXPECT_EQ(written(stored, storage), "<obj v=\"5\"/>");
    EXPECT_EQ(written(stored, storage), "<obj href=\"o1\"/>");
    EXPECT_EQ(written(plain, storage, 59), "<obj type=\"ElementData\" v=\"6\"/>");
    EXPECT_EQ(written(plain, storage, 60), "<obj v=\"6\"/>");

    StorageInfo package(StorageInfo::ModePackage);
    EXPECT_EQ(written(plain, package),
              QStringLiteral("<obj id=\"%1\" type=\"60\" v=\"6\"/>").arg(objectKey(plain)));
}

TEST_F(ObjectXmlTest, ReadingResolvesOrCreates)
{
    StorageInfo storage(StorageInfo::ModeFolder);
    const bxObject fresh = readXmlObjectRef(storage, parse("<o idref=\"0\" id=\"3\" name=\"n\" v=\"8\"/>"), 60);
    ASSERT_TRUE(fresh.isValid());
    EXPECT_EQ(valueOf(fresh), 8);
    EXPECT_EQ(fresh.name(), "n");
    EXPECT_EQ(readXmlObjectRef(storage, parse("<o idref=\"3\"/>"), 60), fresh);
    EXPECT_TRUE(readXmlObjectRef(storage, parse("<o idref=\"7\"/>"), 60).isNull());

    EXPECT_EQ(readXmlObjectRef(storage, parse("<o type=\"GuideLine\"/>"), 60).type(), 51);
    EXPECT_EQ(readXmlObjectRef(storage, parse("<o type=\"Nonsense\"/>"), 59).type(), 59);
    EXPECT_TRUE(readXmlObjectRef(storage, parse("<o/>"), 4242).isNull());
    EXPECT_EQ(readXmlObjectRef(storage, parse("<o type=\"State\" state=\"12\"/>"), -1).type(), 6);
}

TEST_F(ObjectXmlTest, ObjectFilesAreReadOnceAndChosenBySuffix)
{
    const struct {
        const char* name;
        int kind;
    } suffixes[] = {{"a.sdata", 60}, {"a.SDATA", 60}, {"b.guide", 51}, {"c.Shape", 59},
                    {"d.contour", 47}, {"e.txt", -1}, {"noext", -1}};
    for (const auto& s : suffixes)
        EXPECT_EQ(objectTypeFromFileSuffix(QString::fromLatin1(s.name)), s.kind) << s.name;

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    makeObjectsFolder(folder);
    auto writeFile = [&](const QString& name, const QByteArray& xml) { writeObjectFile(folder, name, xml); };
    writeFile("x.SDATA", "<?xml version=\"1.0\"?><anything v=\"11\"/>");
    writeFile("y.txt", "<anything v=\"12\"/>");

    StorageInfo storage(StorageInfo::ModeFolder);
    storage.setFolder(folder.path());
    storage.hrefFileNames().insert("h1", "x.SDATA");
    storage.hrefFileNames().insert("h2", "y.txt");
    storage.hrefFileNames().insert("h3", "missing.sdata");
    EXPECT_EQ(storage.stringId("h1"), -1);
    const bxObject first = readXmlObjectRef(storage, parse("<o href=\"h1\"/>"), 0);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.type(), 60);
    EXPECT_EQ(valueOf(first), 11);
    EXPECT_EQ(storage.stringId("h1"), 0);  // the first interned string
    QFile::remove(folder.path() + "/objects/x.SDATA");
    EXPECT_EQ(readXmlObjectFile(storage, "h1"), first);  // cached, file not reopened
    EXPECT_TRUE(readXmlObjectFile(storage, "h2").isNull());
    EXPECT_TRUE(readXmlObjectFile(storage, "h3").isNull());
    EXPECT_EQ(storage.stringById(0), "h1");
    EXPECT_EQ(storage.stringById(5), "");
}

TEST_F(ObjectXmlTest, ReferenceCyclesAndDeepChainsFailWithAMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    makeObjectsFolder(folder);
    auto writeFile = [&](const QString& name, const QByteArray& xml) { writeObjectFile(folder, name, xml); };
    StorageInfo storage(StorageInfo::ModeFolder);
    storage.setFolder(folder.path());
    // a -> b -> a
    writeFile("a.sdata", "<o href=\"b\"/>");
    writeFile("b.sdata", "<o href=\"a\"/>");
    storage.hrefFileNames().insert("a", "a.sdata");
    storage.hrefFileNames().insert("b", "b.sdata");
    EXPECT_TRUE(readXmlObjectFile(storage, "a").isNull());
    ASSERT_FALSE(storage.readMessages().isEmpty());
    EXPECT_TRUE(storage.readMessages().first().contains("cycle")) << storage.readMessages().first().toStdString();

    // A chain longer than the limit, ending in a real object.
    const int length = kMaxReferenceDepth + 10;
    for (int i = 0; i < length; ++i) {
        const QString name = QStringLiteral("c%1").arg(i);
        writeFile(name + ".sdata", i + 1 < length ? QStringLiteral("<o href=\"c%1\"/>").arg(i + 1).toUtf8()
                                                  : QByteArray("<o v=\"5\"/>"));
        storage.hrefFileNames().insert(name, name + ".sdata");
    }
    storage.readMessages().clear();
    EXPECT_TRUE(readXmlObjectFile(storage, "c0").isNull());
    ASSERT_FALSE(storage.readMessages().isEmpty());
    EXPECT_TRUE(storage.readMessages().first().contains("deep"));
    // Within the limit the chain resolves.
    storage.readMessages().clear();
    const bxObject near = readXmlObjectFile(storage, QStringLiteral("c%1").arg(length - 5));
    ASSERT_TRUE(near.isValid());
    EXPECT_EQ(valueOf(near), 5);
    EXPECT_TRUE(storage.readMessages().isEmpty());
}

TEST_F(ObjectXmlTest, StringTableAndWritePasses)
{
    StorageInfo storage(StorageInfo::ModePackage);
    storage.internString("a");
    storage.internString("b");
    storage.internString("a");
    EXPECT_EQ(storage.stringId("a"), 0);
    EXPECT_EQ(storage.stringId("b"), 1);
    storage.registerString(1, "c");  // replaces both directions
    EXPECT_EQ(storage.stringId("b"), -1);
    EXPECT_EQ(storage.stringById(1), "c");
    beginWritePass(storage);
    EXPECT_EQ(storage.stringId("a"), -1);
    storage.internString("z");
    EXPECT_EQ(storage.stringId("z"), 0);
}

TEST_F(ObjectXmlTest, ImagesTravelAsHexPng)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 255));
    XmlNode element = doc.createElement("image");
    writeXmlImage(element, doc, image);
    doc.addTopLevel(element);
    QDomDocument parsed;
    ASSERT_TRUE(parsed.setContent(doc.toXml()));
    QImage back;
    ASSERT_TRUE(readXmlImage(parsed.documentElement(), back));
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixelColor(2, 1), QColor(10, 20, 30, 255));
    EXPECT_FALSE(readXmlImage(parse("<image>zz</image>"), back));
}

TEST_F(ObjectXmlTest, StateForms)
{
    StorageInfo storage(StorageInfo::ModeFolder);
    EXPECT_EQ(written(bxState(7), storage), "<obj state=\"7\"/>");
    bxState state(5);
    state.impl()->readXml(parse("<o/>"), storage);
    EXPECT_EQ(state.state(), 0);
    state.impl()->readXml(parse("<o state=\"9\"/>"), storage);
    EXPECT_EQ(state.state(), 9);
}

} // namespace
