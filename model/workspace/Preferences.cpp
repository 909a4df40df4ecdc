#include "model/workspace/Preferences.h"

#include "model/workspace/MetricsFile.h"
#include "model/workspace/PreferenceForms.h"
#include "model/workspace/SecretStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QStandardPaths>

#include <set>

using namespace PreferenceForms;

namespace {

enum class Rule { Common, Always, NoHub, Memory, Custom };

// Every keyed value; made on first use so that fonts and colours are built
// after the application object.
struct Values {
#define BX_PREF(Type, get, set, key, def, rule) Type get = def;
#include "model/workspace/PreferenceKeys.inc"
#undef BX_PREF
};

Values& values()
{
    static Values v;
    return v;
}

struct Extras {
    bxDisplayOptions view;
    bxDisplayOptions sketchboard;
    bxTthDrawOptions tth;
    std::set<int> daduVazaz{13, 22};
    QString password;
    QString namFileNameDefault;
    Extras()
    {
        view.setDefaults();
        sketchboard.setDefaults();
    }
};

Extras& extras()
{
    static Extras e;
    return e;
}

QPointer<QObject>& hub()
{
    static QPointer<QObject> h;
    return h;
}

bxSecretStoreIntf* g_secretStore = nullptr;

const QString kPasswordKey = QStringLiteral("dsig.password");
// What the settings store holds in place of a password kept in the secret
// store.
const QString kPasswordMarker = QStringLiteral("@secret-store");
const QString kDaduVazazKey = QStringLiteral("daduvazaz.tests");

template <class T>
void change(T& slot, const T& value, const QString& key, Rule rule)
{
    if (rule == Rule::Common && same(slot, value))
        return;
    if (rule != Rule::Memory)
        writeKey(key, toStored(value));
    slot = value;
    bxPreferences::announce(key, rule != Rule::NoHub);
}

QString resourcesFolder()
{
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")).canonicalFilePath();
}

bool readResourceText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

// The password goes to the secret store and only a marker to the settings
// store; when no secret store keeps it, the key is removed rather than the
// password written in the clear.
void writePassword(QSettings& store, const QString& password)
{
    if (password.isEmpty()) {
        store.remove(kPasswordKey);
        return;
    }
    if (g_secretStore && g_secretStore->writeSecret(kPasswordKey, password)) {
        store.setValue(kPasswordKey, kPasswordMarker);
        return;
    }
    store.remove(kPasswordKey);
    qWarning() << "Preferences: no secret store keeps the signing password; it lasts for this session only";
}

QString readPassword(QSettings& store)
{
    const QString stored = store.value(kPasswordKey).toString();
    if (stored != kPasswordMarker)
        return stored;  // an older clear value: protected at the next write
    QString password;
    if (g_secretStore && g_secretStore->readSecret(kPasswordKey, password))
        return password;
    return QString();
}

QVariantList daduVazazList()
{
    QVariantList list;
    for (int id : extras().daduVazaz)
        list.append(id);
    return list;
}

const char* const kTthKeys[] = {"tth.draw_image", "tth.draw_result", "tth.draw_centers",
                                "tth.draw_grid",  "tth.draw_off",    "tth.draw_delta_pixels"};

} // namespace

// ---- generated accessors

#define BX_SETTER_Common(Type, get, set, key, rule) \
    void bxPreferenceKeys::set(In<Type> value) { change(values().get, Type(value), QStringLiteral(key), Rule::rule); }
#define BX_SETTER_Always BX_SETTER_Common
#define BX_SETTER_NoHub BX_SETTER_Common
#define BX_SETTER_Memory BX_SETTER_Common
#define BX_SETTER_Custom(Type, get, set, key, rule)
#define BX_PREF(Type, get, set, key, def, rule)             \
    Type bxPreferenceKeys::get() { return values().get; } \
    BX_SETTER_##rule(Type, get, set, key, rule)
#include "model/workspace/PreferenceKeys.inc"
#undef BX_PREF

// ---- setters with rules of their own

void bxPreferenceKeys::setStrongRound(bool value)
{
    change(values().strongRound, value, QStringLiteral("editor.strong_round"), Rule::Common);
}

void bxPreferences::setStrongRound(bool value, bool store)
{
    if (store)
        setStrongRound(value);
    else
        values().strongRound = value;
}

void bxPreferenceKeys::setGridDistanceX(double x)
{
    bxPreferences::setGridDistances(x, values().gridDistanceY);
}

void bxPreferenceKeys::setGridDistanceY(double y)
{
    bxPreferences::setGridDistances(values().gridDistanceX, y);
}

void bxPreferences::setGridDistances(double x, double y)
{
    values().gridDistanceX = x;
    values().gridDistanceY = y;
    writeKey(QStringLiteral("grid.distance_x"), x);
    writeKey(QStringLiteral("grid.distance_y"), y);
    announce(QStringLiteral("grid.distance"));
}

namespace {

// A key read from the application's store at each call.
template <class T>
T readThrough(const char* key, T value)
{
    QSettings store;
    read(store, QString::fromLatin1(key), value);
    return value;
}

void writeAndAnnounce(const QString& key, const QString& value)
{
    writeKey(key, value);
    bxPreferences::announce(key);
}

} // namespace

bool bxPreferences::editorCommandToggle()
{
    return readThrough("editor.command_toggle", false);
}

bool bxPreferences::editorDoubleClickToggle()
{
    return readThrough("editor.double_click_toggle", false);
}

QString bxPreferences::stringNewTextBlock()
{
    return readThrough("string.new_text_block",
                       QStringLiteral("BEDHIJKLMNPRTU\nAVWXYZCDGOQS\nbdfhijklmnrt\npqaceosuvxyz"));
}

void bxPreferences::setStringNewTextBlock(const QString& value)
{
    writeAndAnnounce(QStringLiteral("string.new_text_block"), value);
}

QString bxPreferences::stringPreview()
{
    return readThrough("string.preview", QStringLiteral("13 SPHinx of black quartz, judge my vow."));
}

void bxPreferences::setStringPreview(const QString& value)
{
    writeAndAnnounce(QStringLiteral("string.preview"), value);
}

QString bxPreferences::dsigPassword()
{
    return extras().password;
}

void bxPreferences::setDsigPassword(const QString& value)
{
    if (extras().password == value)
        return;
    {
        QSettings store;
        writePassword(store, value);
    }
    extras().password = value;
    announce(kPasswordKey);
}

void bxPreferences::setSecretStore(bxSecretStoreIntf* store)
{
    g_secretStore = store;
}

// ---- the object and its notices

bxPreferences::bxPreferences() = default;

bxPreferences* bxPreferences::instance()
{
    static bxPreferences* preferences = new bxPreferences;
    return preferences;
}

void bxPreferences::setHub(QObject* h)
{
    hub() = h;
}

void bxPreferences::announce(const QString& key, bool toHub)
{
    emit instance()->preferenceChanged(key);
    if (toHub && hub())
        QMetaObject::invokeMethod(hub().data(), "preferencesChanged", Qt::DirectConnection);
}

bxDisplayOptions& bxPreferences::viewOptions()
{
    return extras().view;
}

bxDisplayOptions& bxPreferences::sketchboardOptions()
{
    return extras().sketchboard;
}

bxTthDrawOptions& bxPreferences::tthDrawOptions()
{
    return extras().tth;
}

QString bxPreferences::fontNamFileNameDefault()
{
    return extras().namFileNameDefault;
}

void bxPreferences::setFontNamFileNameDefault(const QString& path)
{
    extras().namFileNameDefault = path;
}

QString bxPreferences::desktopFolder()
{
    for (const QString& path : QStandardPaths::standardLocations(QStandardPaths::DesktopLocation)) {
        if (QFileInfo(path).isDir())
            return path;
    }
    return QString();
}

// ---- the whole table

void bxPreferences::setDefaults()
{
    Extras& e = extras();
    e.view.setDefaults();
    e.sketchboard.setDefaults();
    e.tth = bxTthDrawOptions();
    QString groups = values().editorGroupsContent;
    values() = Values();
    Values& v = values();

    const QString resources = resourcesFolder();
    // An unreadable groups file keeps what was there.
    if (!readResourceText(resources + QStringLiteral("/data/groups.txt"), groups))
        qDebug() << "Preferences: no groups file in" << resources;
    v.editorGroupsContent = groups;
    v.kerningPairs = readMetricsFile(resources + QStringLiteral("/pairs_list.txt"));
    e.namFileNameDefault = resources + QStringLiteral("/standard.nam");
    v.fontNamFileName = e.namFileNameDefault;
    v.tthSamples = defaultTthSamples();
    v.metricsSamples = sourceMetricsSamples();
    v.texts = defaultTexts();
    v.exportSaveFolder = desktopFolder();
    v.exportDestinationFolder = desktopFolder();
    e.password.clear();
    e.daduVazaz = {13, 22};
}

void bxPreferences::load(QSettings& store)
{
    setDefaults();
    Extras& e = extras();
    e.tth.read(store);
    const QString viewText = store.value(QStringLiteral("view")).toString();
    if (!viewText.isEmpty())
        e.view.fromText(viewText);
    const QString sketchText = store.value(QStringLiteral("view.sketchboard")).toString();
    if (!sketchText.isEmpty())
        e.sketchboard.fromText(sketchText);

    Values& v = values();
#define BX_PREF(Type, get, set, key, def, rule) \
    if (Rule::rule != Rule::Memory)             \
        read(store, QStringLiteral(key), v.get);
#include "model/workspace/PreferenceKeys.inc"
#undef BX_PREF

    if (!QFileInfo(v.exportSaveFolder).isDir())
        v.exportSaveFolder = desktopFolder();
    if (!QFileInfo(v.exportDestinationFolder).isDir())
        v.exportDestinationMode = 0;
    e.password = readPassword(store);

    const QVariant tests = store.value(kDaduVazazKey);
    if (tests.isValid()) {
        e.daduVazaz.clear();
        for (const QVariant& id : tests.toList()) {
            bool ok = false;
            const int value = id.toInt(&ok);
            if (ok)
                e.daduVazaz.insert(value);
        }
    }
}

void bxPreferences::save(QSettings& store)
{
    saveView();
    extras().tth.write(&store);
    const Values& v = values();
#define BX_PREF(Type, get, set, key, def, rule) \
    if (Rule::rule != Rule::Memory)             \
        store.setValue(QStringLiteral(key), toStored(v.get));
#include "model/workspace/PreferenceKeys.inc"
#undef BX_PREF
    writePassword(store, extras().password);
    store.setValue(kDaduVazazKey, daduVazazList());
    store.sync();
    if (store.status() != QSettings::NoError)
        qWarning().noquote() << "Preferences: could not write" << store.fileName();
}

void bxPreferences::saveView()
{
    QSettings store;
    store.setValue(QStringLiteral("view"), extras().view.toText());
    store.setValue(QStringLiteral("view.sketchboard"), extras().sketchboard.toText());
    store.sync();
    if (store.status() != QSettings::NoError)
        qWarning().noquote() << "Preferences: could not write" << store.fileName();
}

// ---- TrueType hinting view switches

void bxTthDrawOptions::read(QSettings& store)
{
    bool* switches[] = {&drawImage, &drawResult, &drawCenters, &drawGrid, &drawOff, &drawDeltaPixels};
    for (int i = 0; i < 6; ++i)
        PreferenceForms::read(store, QString::fromLatin1(kTthKeys[i]), *switches[i]);
}

void bxTthDrawOptions::write(QSettings* store) const
{
    QSettings application;
    QSettings& target = store ? *store : application;
    const bool switches[] = {drawImage, drawResult, drawCenters, drawGrid, drawOff, drawDeltaPixels};
    for (int i = 0; i < 6; ++i)
        target.setValue(QString::fromLatin1(kTthKeys[i]), switches[i]);
}

bool bxTthDrawOptions::operator==(const bxTthDrawOptions& o) const
{
    return drawImage == o.drawImage && drawResult == o.drawResult && drawCenters == o.drawCenters
           && drawGrid == o.drawGrid && drawOff == o.drawOff && drawDeltaPixels == o.drawDeltaPixels;
}

// ---- the font-audit ignore set

QList<int> bxPreferences::daduVazazTests()
{
    return QList<int>(extras().daduVazaz.begin(), extras().daduVazaz.end());
}

void bxPreferences::setDaduVazazTest(int test, bool ignore)
{
    if (ignore)
        extras().daduVazaz.insert(test);
    else
        extras().daduVazaz.erase(test);
    writeKey(kDaduVazazKey, daduVazazList());
}
