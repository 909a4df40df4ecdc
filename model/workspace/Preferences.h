#pragma once

// bxPreferences: the application's preference values. Every key of the key
// table (PreferenceKeys.inc) has one process-wide value that any code reads
// through its static getter. A setter writes its key to the application's
// settings store (QSettings with the application's organisation and name),
// assigns the value, announces preferenceChanged(key) and then tells the
// event hub (its preferencesChanged()), unless the key's rule says otherwise.
// load and save walk the whole table; setDefaults restores every default.

#include "model/workspace/DisplayOptions.h"
#include "model/workspace/PreferenceKeys.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSettings>

class bxSecretStoreIntf;

// The TrueType hinting view switches, each stored under its own key.
struct bxTthDrawOptions {
    bool drawImage = true;
    bool drawResult = true;
    bool drawCenters = false;
    bool drawGrid = false;
    bool drawOff = false;
    bool drawDeltaPixels = true;

    // Each switch from the store, its current value where it is absent.
    void read(QSettings& store);
    // To the store, or to the application's store when none is given.
    void write(QSettings* store = nullptr) const;
    bool operator==(const bxTthDrawOptions& o) const;
};

class bxPreferences : public QObject, public bxPreferenceKeys {
    Q_OBJECT
public:
    // Made on first use, never deleted.
    static bxPreferences* instance();

    // "editor.round_coordinates": RoundNone 0, RoundAll 1, RoundOn 2.
    enum RoundCoordinates { RoundNone = 0, RoundAll = 1, RoundOn = 2 };

    // "editor.strong_round": with store false the value is only assigned
    // (code that switches rounding for one operation), without a notice.
    using bxPreferenceKeys::setStrongRound;
    static void setStrongRound(bool value, bool store);
    // Assigns both distances, always writes both keys and announces
    // "grid.distance".
    static void setGridDistances(double x, double y);

    // Read from the application's store at each call; the setters write the
    // key and announce it.
    static bool editorCommandToggle();
    static bool editorDoubleClickToggle();
    static QString stringNewTextBlock();
    static void setStringNewTextBlock(const QString& value);
    static QString stringPreview();
    static void setStringPreview(const QString& value);

    // "dsig.password": kept in the secret store; the settings store holds
    // only a marker. Without a secret store the password lives in memory.
    static QString dsigPassword();
    static void setDsigPassword(const QString& value);
    // Not owned; nullptr: none.
    static void setSecretStore(bxSecretStoreIntf* store);

    // The event hub, told after each announced change (not owned).
    static void setHub(QObject* hub);

    // The display options of new glyph canvases ("view") and of the
    // sketchboard ("view.sketchboard").
    static bxDisplayOptions& viewOptions();
    static bxDisplayOptions& sketchboardOptions();
    static bxTthDrawOptions& tthDrawOptions();

    // The six default sample texts (title line, line feed, sample).
    static const QStringList& defaultTexts();
    // The default of "font.nam_file_name"; never stored.
    static QString fontNamFileNameDefault();
    static void setFontNamFileNameDefault(const QString& path);
    // The default metrics samples, whatever "metrics.samples" holds.
    static QString sourceMetricsSamples();
    // The default of "tth.samples".
    static QString defaultTthSamples();
    // The first existing desktop folder the platform reports.
    static QString desktopFolder();

    static void setDefaults();
    // Defaults, then every known key present in the store. Emits nothing.
    static void load(QSettings& store);
    // Every key to the store; the display options always go to the
    // application's store (saveView). Emits nothing.
    static void save(QSettings& store);
    static void saveView();

    // The font-audit tests switched off ("daduvazaz.tests").
    static QList<int> daduVazazTests();
    static void setDaduVazazTest(int test, bool ignore);
    // Text blocks are always centred horizontally.
    static bool textBlockAlignmentCenter() { return true; }
    static void setEnabledHorizontalTextBlockAlignment(bool enabled);
    // The code point in hexadecimal, at least four digits; the case follows
    // "font.unicode_uppercase".
    static QString unicode2text(uint codePoint);
    static double options2tracer_precision();
    static double tracer2options_precision(double curveFit);
    static int options2tracer_smoothness();
    static double tracer2options_smoothness(int straightenAngle);
    // Interpolation is on when exactly one of the switch and its modifier is.
    static bool doInterpolate();

    // The main window's geometry and tool bar state, as hexadecimal text
    // under "__geo_data" and "__state_data" (the window itself lives in a
    // higher layer and passes its bytes).
    static void saveWindowState(const QByteArray& geometry, const QByteArray& state, QSettings& store);
    // Decodes both; true when either holds bytes.
    static bool restoreWindowState(QSettings& store, QByteArray& geometry, QByteArray& state);
    // "<generic data>/Braxel/Braxel/sketchboard.tqc" and ".../Autosave";
    // empty when the folder cannot be made.
    static QString sketchboardFilePath();
    static QString autosaveFolder();

    // Emits preferenceChanged(key), then tells the hub when asked.
    static void announce(const QString& key, bool toHub = true);

signals:
    // The key changed; an empty key after a bulk load or reset.
    void preferenceChanged(const QString& key);

private:
    bxPreferences();
};
