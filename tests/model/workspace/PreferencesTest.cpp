#include "model/workspace/Preferences.h"
#include "model/workspace/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Stands in for the event hub: counts preferencesChanged().
class PreferencesHubDouble : public QObject {
    Q_OBJECT
public:
    int calls = 0;
    QStringList keysAtCall;
    QSignalSpy* spy = nullptr;
public slots:
    void preferencesChanged()
    {
        ++calls;
        if (spy)
            keysAtCall.append(spy->isEmpty() ? QString() : spy->last().at(0).toString());
    }
};

namespace {

class SecretStoreDouble : public bxSecretStoreIntf {
public:
    bool writeSecret(const QString& name, const QString& secret) override
    {
        if (broken)
            return false;
        secrets[name] = secret;
        return true;
    }
    bool readSecret(const QString& name, QString& secret) override
    {
        if (!secrets.contains(name))
            return false;
        secret = secrets.value(name);
        return true;
    }
    QHash<QString, QString> secrets;
    bool broken = false;
};

// Each test writes to an application store of its own.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(
            QStringLiteral("prefs-%1").arg(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QSettings().clear();
        bxPreferences::setDefaults();
        bxPreferences::setHub(&hub);
        spy.reset(new QSignalSpy(bxPreferences::instance(), &bxPreferences::preferenceChanged));
        hub.spy = spy.get();
    }
    void TearDown() override
    {
        bxPreferences::setHub(nullptr);
        bxPreferences::setSecretStore(nullptr);
        QSettings().clear();
        QCoreApplication::setApplicationName(m_oldName);
        bxPreferences::setDefaults();
    }
    static QVariant stored(const QString& key) { return QSettings().value(key); }
    QString fileText(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    QStringList heard() const
    {
        QStringList keys;
        for (const QList<QVariant>& call : *spy)
            keys.append(call.at(0).toString());
        return keys;
    }

    PreferencesHubDouble hub;
    std::unique_ptr<QSignalSpy> spy;
    QTemporaryDir dir;

private:
    QString m_oldName;
};

TEST_F(PreferencesTest, DefaultsOfTheKeyTable)
{
    struct Row {
        const char* name;
        QVariant actual;
        QVariant expected;
    };
    using P = bxPreferences;
    const Row rows[] = {
        {"editor.round_coordinates", P::editorRoundCoordinates(), 1},
        {"editor.dist_node", P::editorNodeHitDistance(), 3},
        {"editor.offset_duplicate", P::editorOffsetDuplicate(), QPointF(100, 50)},
        {"editor.curvature_opacity", P::editorCurvatureOpacity(), 0.7},
        {"editor.sidebar_inactive_time", P::editorSidebarInactive(), 180000},
        {"editor.metrics_hide", P::editorMetricsHide(), 95u},
        {"variations.match", P::variationsMatch(), 112u},
        {"tth.hinting_flag", P::tthHintingFlag(), 59u},
        {"zoom.mode", P::zoomMode(), 3},
        {"zoom.descender", P::zoomDescender(), -40},
        {"general.sketchboard_autosave_interval", P::generalSketchboardAutosaveInterval(), 5000},
        {"hist_story_selection", P::historyStoreSelection(), true},
        {"font.note_icon", P::fontNoteIcon(), true},
        {"font.new_window", P::fontNewWindow(), false},
        {"font.default_encoding", P::fontDefaultEncoding(), "Latin Simple"},
        {"masters.keep_compatible", P::mastersKeepCompatible(), 5},
        {"string.icon_long", P::stringIconLong(), "AzCdQg"},
        {"operations.trace_precision", P::operationsTracePrecision(), 30.0},
        {"color.mask_global", P::colorMaskGlobal(), QColor(255, 0, 0, 100)},
        {"color.metrics_lines", P::colorMetricsLines(), QColor(70, 70, 60, 120)},
        {"editor.groups_color", P::editorGroupsColor(), QColor("#808080")},
        {"dsig.timestamp", P::dsigTimestamp(), true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
    EXPECT_EQ(P::daduVazazTests(), (QList<int>{13, 22}));
    EXPECT_EQ(P::texts().size(), 6);
    EXPECT_EQ(P::texts(), P::defaultTexts());
    EXPECT_TRUE(P::defaultTexts().at(0).startsWith("basic Latin\nabcdefghihjklm\n"));
    EXPECT_TRUE(P::defaultTexts().at(0).endsWith("//\\\\|'\""));
    EXPECT_GT(P::defaultTexts().at(5).toUtf8().size(), 1000);
    EXPECT_EQ(P::metricsSamples().count('\n'), 17);
    EXPECT_EQ(P::tthSamples().count('\n'), 19);
    EXPECT_TRUE(P::metricsSamples().endsWith("1234567890\n"));
    EXPECT_EQ(P::viewOptions().toText(), [] {
        bxDisplayOptions o;
        o.setDefaults();
        return o.toText();
    }());
}

TEST_F(PreferencesTest, ChangeWritesAssignsAnnouncesThenTellsTheHub)
{
    bxPreferences::setEditorCross(false);  // already false
    EXPECT_TRUE(spy->isEmpty());
    EXPECT_FALSE(stored("editor.cross").isValid());

    bxPreferences::setEditorCross(true);
    EXPECT_TRUE(bxPreferences::editorCross());
    EXPECT_EQ(stored("editor.cross").toBool(), true);
    EXPECT_EQ(heard(), QStringList{"editor.cross"});
    EXPECT_EQ(hub.calls, 1);
    EXPECT_EQ(hub.keysAtCall, QStringList{"editor.cross"});  // the key first, then the hub

    // A not-a-number is always a change; a fuzzy-equal point is not.
    bxPreferences::setGridOpacity(std::nan(""));
    bxPreferences::setGridOpacity(std::nan(""));
    bxPreferences::setEditorOffsetPaste(QPointF(1e-14, 0));
    EXPECT_EQ(heard().mid(1), (QStringList{"grid.opacity", "grid.opacity"}));

    // Padded masters keys are written and announced with their spaces.
    bxPreferences::setMastersBarThickness(7);
    EXPECT_EQ(heard().last(), QString("masters.bar_thickness        "));
    EXPECT_EQ(heard().last().size(), 29);
    EXPECT_EQ(stored("masters.bar_thickness        ").toInt(), 7);
    EXPECT_FALSE(stored("masters.bar_thickness").isValid());
}

TEST_F(PreferencesTest, SettersWithRulesOfTheirOwn)
{
    bxPreferences::setGridDistances(10, 10);  // unchanged, still written and announced
    EXPECT_EQ(stored("grid.distance_x").toDouble(), 10.0);
    EXPECT_EQ(stored("grid.distance_y").toDouble(), 10.0);
    EXPECT_EQ(heard(), QStringList{"grid.distance"});
    bxPreferences::setGridDistanceY(4);
    EXPECT_EQ(bxPreferences::gridDistanceX(), 10.0);
    EXPECT_EQ(stored("grid.distance_y").toDouble(), 4.0);
    EXPECT_EQ(hub.calls, 2);

    bxPreferences::setConvertTrueTypePrecision(2.0);  // no equality test, no hub
    EXPECT_EQ(heard().last(), QString("convert.tt.precision"));
    EXPECT_EQ(hub.calls, 2);
    bxPreferences::setEditorInactiveNodes(2);  // no equality test, with the hub
    EXPECT_EQ(heard().last(), QString("editor.inactive_nodes"));
    EXPECT_EQ(hub.calls, 3);

    bxPreferences::setEditorInterpolate(true);  // held in memory only
    EXPECT_FALSE(stored("editor.interpolate").isValid());
    EXPECT_EQ(hub.calls, 4);
    QSettings exported(dir.filePath("exported.ini"), QSettings::IniFormat);
    bxPreferences::save(exported);
    EXPECT_FALSE(exported.contains("editor.interpolate"));
    EXPECT_FALSE(exported.contains("editor.interpolate_modifier"));

    const int before = spy->count();
    bxPreferences::setStrongRound(true, false);  // assigned only
    EXPECT_TRUE(bxPreferences::strongRound());
    EXPECT_EQ(spy->count(), before);
    EXPECT_FALSE(stored("editor.strong_round").isValid());

    bxPreferences::setFontCreateBackground(false);  // a working setter
    EXPECT_FALSE(bxPreferences::fontCreateBackground());
    EXPECT_EQ(stored("font.create_background").toBool(), false);
}

TEST_F(PreferencesTest, ReadThroughGettersFollowTheStore)
{
    EXPECT_EQ(bxPreferences::stringPreview(), QString("13 SPHinx of black quartz, judge my vow."));
    EXPECT_FALSE(bxPreferences::editorCommandToggle());
    QSettings().setValue("editor.command_toggle", true);
    QSettings().setValue("string.preview", "Hamburg");
    EXPECT_TRUE(bxPreferences::editorCommandToggle());
    EXPECT_EQ(bxPreferences::stringPreview(), QString("Hamburg"));
    bxPreferences::setStringNewTextBlock("abc");
    EXPECT_EQ(bxPreferences::stringNewTextBlock(), QString("abc"));
    EXPECT_EQ(heard(), QStringList{"string.new_text_block"});
}

TEST_F(PreferencesTest, LoadingConvertsAndFallsBackToDefaults)
{
    QSettings store(dir.filePath("store.ini"), QSettings::IniFormat);
    store.setValue("editor.undo_selection", 5);
    store.setValue("daduvazaz.tests", QVariantList{3, 7});
    store.setValue("quickSaveFolder", dir.filePath("deleted"));
    store.setValue("export.destination_folder", dir.filePath("gone"));
    store.setValue("editor.dist_node", "three");  // damaged: the default stays
    store.setValue("zoom.size", "");
    store.setValue("color.mask", "not a colour");
    store.setValue("color.grid", "#ff0000");       // the older form, opaque
    store.setValue("masters.bar_thickness", 9);    // not the padded key
    store.setValue("editor.offset_paste", "1,2");  // not a point
    store.setValue("view", "showGrid=3;");
    store.sync();

    bxPreferences::load(store);
    EXPECT_TRUE(bxPreferences::editorUndoSelection());
    EXPECT_EQ(bxPreferences::daduVazazTests(), (QList<int>{3, 7}));
    EXPECT_EQ(bxPreferences::exportSaveFolder(), bxPreferences::desktopFolder());
    EXPECT_EQ(bxPreferences::exportDestinationFolder(), dir.filePath("gone"));
    EXPECT_EQ(bxPreferences::exportDestinationMode(), 0);
    EXPECT_EQ(bxPreferences::editorNodeHitDistance(), 3);
    EXPECT_EQ(bxPreferences::zoomSize(), 600);
    EXPECT_EQ(bxPreferences::colorMask(), QColor(250, 255, 245));
    EXPECT_EQ(bxPreferences::colorGrid(), QColor(255, 0, 0, 255));
    EXPECT_EQ(bxPreferences::mastersBarThickness(), 3);
    EXPECT_EQ(bxPreferences::editorOffsetPaste(), QPointF(0, 0));
    EXPECT_EQ(bxPreferences::viewOptions().showMask(11), 3u);
    EXPECT_EQ(bxPreferences::viewOptions().showMask(0), 0u);
    EXPECT_EQ(bxPreferences::sketchboardOptions().showMask(0), 1u);  // absent: defaults
    EXPECT_TRUE(spy->isEmpty());
}

TEST_F(PreferencesTest, SaveThenLoadKeepsEveryValue)
{
    bxPreferences::setColorMaskGlobal(QColor(1, 2, 3, 4));
    bxPreferences::setFontNoteIcon(false);
    bxPreferences::setFontNewWindow(true);
    bxPreferences::setHistoryStoreViewPoint(true);
    bxPreferences::setEditorZoomAscender(true);
    bxPreferences::setExportPPM(72);
    bxPreferences::setMastersBarThickness(6);
    bxPreferences::setDeveloperBacklightUpdate(true);
    bxPreferences::setEditorOffsetDuplicate(QPointF(-3.5, 8));
    bxPreferences::setTexts({"one", "two"});
    bxPreferences::setFontCaption(QFont("Serif", 13));
    bxPreferences::setDaduVazazTest(5, true);
    bxPreferences::tthDrawOptions().drawGrid = true;
    bxPreferences::viewOptions().setOn(true, 13, 8);
    QSettings exported(dir.filePath("exported.ini"), QSettings::IniFormat);
    bxPreferences::save(exported);
    exported.sync();
    // The display options go to the application's store only.
    EXPECT_FALSE(exported.contains("view"));
    EXPECT_FALSE(exported.contains("view.sketchboard"));
    EXPECT_TRUE(stored("view").toString().contains("showElementReferences=8;"));

    // The padded masters keys keep their spaces in the file itself.
    EXPECT_TRUE(fileText(dir.filePath("exported.ini")).contains("masters.bar_thickness%20%20%20%20%20%20%20%20="))
        << qPrintable(fileText(dir.filePath("exported.ini")));

    bxPreferences::setDefaults();
    bxPreferences::load(exported);
    EXPECT_EQ(bxPreferences::colorMaskGlobal(), QColor(1, 2, 3, 4));
    EXPECT_FALSE(bxPreferences::fontNoteIcon());
    EXPECT_TRUE(bxPreferences::fontNewWindow());
    EXPECT_TRUE(bxPreferences::historyStoreViewPoint());
    EXPECT_TRUE(bxPreferences::editorZoomAscender());
    EXPECT_EQ(bxPreferences::exportPPM(), 72);
    EXPECT_EQ(bxPreferences::mastersBarThickness(), 6);
    EXPECT_TRUE(bxPreferences::developerBacklightUpdate());
    EXPECT_EQ(bxPreferences::editorOffsetDuplicate(), QPointF(-3.5, 8));
    EXPECT_EQ(bxPreferences::texts(), (QStringList{"one", "two"}));
    EXPECT_EQ(bxPreferences::fontCaption().family(), QString("Serif"));
    EXPECT_EQ(bxPreferences::daduVazazTests(), (QList<int>{5, 13, 22}));
    EXPECT_TRUE(bxPreferences::tthDrawOptions().drawGrid);

    // A fresh store loads the defaults, translucent colours included.
    QSettings fresh(dir.filePath("fresh.ini"), QSettings::IniFormat);
    bxPreferences::load(fresh);
    EXPECT_EQ(bxPreferences::colorMaskLocal(), QColor(0, 0, 150, 150));
    EXPECT_TRUE(bxPreferences::fontNoteIcon());
    EXPECT_EQ(bxPreferences::viewOptions().showMask(3), 7u);
}

TEST_F(PreferencesTest, SigningPasswordIsNeverStoredInTheClear)
{
    const QString secret = QStringLiteral("hunter2-signing");
    QSettings exported(dir.filePath("exported.ini"), QSettings::IniFormat);

    // No secret store: the password lasts for the session only.
    bxPreferences::setDsigPassword(secret);
    EXPECT_EQ(bxPreferences::dsigPassword(), secret);
    bxPreferences::save(exported);
    exported.sync();
    EXPECT_FALSE(fileText(dir.filePath("exported.ini")).contains(secret));
    EXPECT_FALSE(fileText(QSettings().fileName()).contains(secret));

    SecretStoreDouble keyring;
    bxPreferences::setSecretStore(&keyring);
    bxPreferences::setDsigPassword("other");
    bxPreferences::setDsigPassword(secret);
    bxPreferences::save(exported);
    exported.sync();
    EXPECT_EQ(keyring.secrets.value("dsig.password"), secret);
    EXPECT_FALSE(fileText(dir.filePath("exported.ini")).contains(secret));
    EXPECT_FALSE(fileText(QSettings().fileName()).contains(secret));
    bxPreferences::load(exported);
    EXPECT_EQ(bxPreferences::dsigPassword(), secret);

    // An older clear value is taken as the password and protected when saved.
    QSettings old(dir.filePath("old.ini"), QSettings::IniFormat);
    old.setValue("dsig.password", "plain");
    bxPreferences::load(old);
    EXPECT_EQ(bxPreferences::dsigPassword(), QString("plain"));
    bxPreferences::save(old);
    old.sync();
    EXPECT_FALSE(fileText(dir.filePath("old.ini")).contains("plain"));
    EXPECT_EQ(keyring.secrets.value("dsig.password"), QString("plain"));
}

TEST_F(PreferencesTest, DerivedValuesAndOperations)
{
    EXPECT_EQ(bxPreferences::unicode2text(0x41), QString("0041"));
    EXPECT_EQ(bxPreferences::unicode2text(0x1F600), QString("1F600"));
    bxPreferences::setFontUnicodeUppercase(false);
    EXPECT_EQ(bxPreferences::unicode2text(0x1F600), QString("1f600"));

    EXPECT_DOUBLE_EQ(bxPreferences::options2tracer_precision(), 7.0);
    EXPECT_DOUBLE_EQ(bxPreferences::tracer2options_precision(7.0), 30.0);
    EXPECT_EQ(bxPreferences::options2tracer_smoothness(), 3);
    bxPreferences::setOperationsTraceSmoothness(35);
    EXPECT_EQ(bxPreferences::options2tracer_smoothness(), 4);
    bxPreferences::setOperationsTraceSmoothness(34.9);
    EXPECT_EQ(bxPreferences::options2tracer_smoothness(), 3);
    EXPECT_DOUBLE_EQ(bxPreferences::tracer2options_smoothness(3), 30.0);

    const bool cases[][3] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases) {
        bxPreferences::setEditorInterpolate(c[0]);
        bxPreferences::setEditorInterpolateModifier(c[1]);
        EXPECT_EQ(bxPreferences::doInterpolate(), c[2]) << c[0] << c[1];
    }

    spy->clear();
    bxPreferences::setEnabledHorizontalTextBlockAlignment(true);
    EXPECT_TRUE(spy->isEmpty());
    EXPECT_FALSE(stored("horiz_text_block_align").isValid());
    bxPreferences::setEnabledHorizontalTextBlockAlignment(false);
    bxPreferences::setEnabledHorizontalTextBlockAlignment(false);
    EXPECT_EQ(heard(), (QStringList{"horiz_text_block_align", "horiz_text_block_align"}));
    EXPECT_EQ(stored("horiz_text_block_align").toBool(), false);
    EXPECT_TRUE(bxPreferences::textBlockAlignmentCenter());

    spy->clear();
    bxPreferences::setDaduVazazTest(5, true);
    bxPreferences::setDaduVazazTest(13, false);
    EXPECT_EQ(bxPreferences::daduVazazTests(), (QList<int>{5, 22}));
    EXPECT_EQ(stored("daduvazaz.tests").toList().size(), 2);
    EXPECT_TRUE(spy->isEmpty());
}

TEST_F(PreferencesTest, WindowStateAndUserFolders)
{
    QSettings store(dir.filePath("window.ini"), QSettings::IniFormat);
    QByteArray geometry("x"), state("y");
    EXPECT_FALSE(bxPreferences::restoreWindowState(store, geometry, state));
    EXPECT_TRUE(geometry.isEmpty() && state.isEmpty());
    bxPreferences::saveWindowState(QByteArray("\x01\xab", 2), QByteArray(), store);
    EXPECT_EQ(store.value("__geo_data").toString(), QString("01ab"));
    EXPECT_TRUE(bxPreferences::restoreWindowState(store, geometry, state));
    EXPECT_EQ(geometry, QByteArray("\x01\xab", 2));
    EXPECT_TRUE(state.isEmpty());

    const QString sketchboard = bxPreferences::sketchboardFilePath();
    EXPECT_TRUE(sketchboard.endsWith("/Braxel/Braxel/sketchboard.tqc")) << qPrintable(sketchboard);
    EXPECT_TRUE(QDir(bxPreferences::autosaveFolder()).exists());
    EXPECT_TRUE(bxPreferences::autosaveFolder().endsWith("/Braxel/Braxel/Autosave"));
}

} // namespace

#include "PreferencesTest.moc"
