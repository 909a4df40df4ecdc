#pragma once

// bxPackage: the font document of the application model over PackageImpl.
// Behind a package stands an engine package (engine font and style); a
// process-wide registry maps the engine package's serial to the package, so
// that code holding an engine glyph's package can reach its document.
//
// This is the first share of the package: its masters with their vertical
// metrics, the current master, units per em, the layer name for new layers
// and the engine package with its registry. The rest of the document joins
// it here.

#include "model/core/GuideLine.h"
#include "model/core/GuidelinesHost.h"
#include "model/core/HintingValues.h"
#include "model/core/HistObject.h"
#include "model/core/Notifier.h"
#include "model/core/Object.h"
#include "model/core/Property.h"
#include "model/formats/ProgressNotifier.h"
#include "model/layer/Layer.h"
#include "engine/variation/Location.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace sx {
struct FontFace;
class Font;
class Glyph;
class Kerning;
class GlyphGroup;
}

class PackageImpl;
class bxGlyph;
class bxShapeData;
class QTransform;

// One master of a package, in font units.
struct PackageMaster {
    explicit PackageMaster(const QString& masterName = QString()) : name(masterName) {}

    QString name;
    QList<bxGuideLine> guidelines;  // the master's font guides
    bxLayer mask;                   // the master's font-level layer
    bxHintingParameters hinting;
    QString tsn, ffn, psn, sgn;
    bool bold = false;
    bool italic = false;
    bool monospaced = false;
    double ascender = 750;
    double descender = -250;
    double xHeight = 500;
    double capsHeight = 700;
    double measurement = 400;
    bool ascenderLocked = false;
    bool descenderLocked = false;
    bool xHeightLocked = false;
    bool capsHeightLocked = false;
    bool measurementLocked = false;
    double weightValue = 400;
    double widthValue = 5;
    double italicAngle = 0;  // degrees, negative leaning right
    double lineGap = 0;
    double safeTop = 0;     // 0: derived from the gap and the ascender
    double safeBottom = 0;  // 0: derived from the gap and the descender
    double underlineThickness = 0;
    double underlinePosition = 0;
    double caretOffset = 0;
    double curveTension = 0.6;
    double cornerTension = 0.6;
    double inktrapLen = 2.0;
    QString weight, width, other, slope, note;
    QList<bxStem> tt_stemsH, tt_stemsV;
    QList<bxZone> tt_zonesT, tt_zonesB;
    QList<bxStem> ps_stemsH, ps_stemsV;
    QList<bxZone> ps_zonesT, ps_zonesB;
    QList<bxZone> family_zonesT, family_zonesB;
    QList<bxPropertyDouble> variables;
    QMap<QString, QVariant> customValues;  // font-info values by key
    QMap<QString, double> location;        // axis name -> coordinate
    bool interpolate = true;
};

// Which hinting lists stems() and zones() answer.
enum HintingType { HintingPS = 0, HintingTT = 1 };

class bxPackage : public bxObject {
public:
    static constexpr int kKind = 66;

    bxPackage() = default;
    // A handle to the object when it is a package; a null handle otherwise.
    explicit bxPackage(const bxObject& object);
    explicit bxPackage(PackageImpl* impl);
    // The package of an engine package: the registered one, else a new one
    // around it. Null for a null engine package or serial 0.
    explicit bxPackage(sx::FontFace* sxPackage);
    // A new empty package without an engine package.
    static bxPackage create();
    // The registered package of an engine package, or a null handle; never
    // creates one.
    static bxPackage registered(const sx::FontFace* sxPackage);
    // The registered package of an engine package serial, or a null handle.
    static bxPackage registeredSerial(qint32 serial);

    PackageImpl* packageImpl() const;

    // The engine package, made on first use from a new engine font and style
    // and registered under its serial. Null for a null handle.
    sx::FontFace* sxPackage() const;
    // The engine package's serial; 0 when there is none.
    int sxId() const;

    // Units per em of the engine font; 1000 without an engine package.
    double upm() const;
    // The current master's name.
    QString master() const;
    // Makes the named master current; an unknown name makes the first master
    // current. False for a null handle.
    bool setMaster(const QString& name);
    QStringList masters() const;
    bool hasMaster(const QString& name) const;
    // The layer name for new layers: "Body" without an engine package, else
    // the current master name when not empty, else "Body".
    QString getLayerName() const;
    // The glyph of that name in the engine font (synonyms not followed), as
    // its one application glyph; null when there is none.
    bxGlyph findName(const QString& name) const;
    // The display state a new instance layer "#instance" takes; a null
    // handle answers the defaults.
    LayerViewState instanceAttributes() const;
    void setInstanceAttributes(const LayerViewState& state);

    // The variation (PackageVariation.cpp). The current instance location
    // the instance layers show; null when none is chosen.
    const mutatorNS::Location* currentInstance() const;
    void setCurrentInstance(const mutatorNS::Location& location);
    void clearCurrentInstance();
    // The packages of the variation that still live, in their order.
    QList<bxPackage> variationPackages() const;
    void setVariationPackages(const QList<bxPackage>& packages);
    // The axis location a layer name's text after "#" names ("wt=700",
    // "Bold", "Bold:wd=3"); an empty map when it names none.
    void getMasterPosition(const QString& text, QMap<QString, double>& location) const;

    // Values of the current master (PackageMasterValues.cpp); 0 for a null
    // handle. The setters write the current master's value.
    double ascenderValue() const;
    double descenderValue() const;
    double lineGapValue() const;
    double capsHeightValue() const;
    double xHeightValue() const;
    double measurementValue() const;
    double italicAngleValue() const;
    double caretOffsetValue() const;
    void setAscenderValue(double value, bool notify);
    void setDescenderValue(double value, bool notify);

    // A glyph of this package showing the element data in a layer of that
    // name, with the element's transform there (PackageShapeData.cpp); of
    // several, the one with the lowest engine glyph id. Null when none.
    bxGlyph findGlyphUsingShapeData(const bxShapeData& data, QTransform& transform, const QString& layerName) const;

    // Glyph set and kerning for the package commands (PackageGlyphs.cpp,
    // PackageKerning.cpp).
    // Binds the glyph to the package and adds its engine glyph to the engine
    // font (made on first use); false for a null handle or glyph, or when the
    // engine glyph is listed already.
    bool addGlyph(const bxGlyph& glyph) const;
    // Adds the engine glyph to the engine font, which takes a reference of
    // its own; its application glyph, when it has one, joins the package.
    bool addGlyph(sx::Glyph* sxGlyph) const;
    // Unbinds the glyph and takes its engine glyph out of the engine font;
    // the font's reference is dropped, so a caller that needs the engine
    // glyph later holds a reference of its own. False without an engine
    // package or when the glyph is not listed.
    bool deleteGlyph(const bxGlyph& glyph) const;
    bool deleteGlyph(sx::Glyph* sxGlyph) const;
    // The kerning of the named master (the current master's for an empty or
    // unknown name): the engine font's per-master record when it keeps one
    // per master, else its single record. Null without an engine package.
    sx::Kerning* kerning(const QString& masterName = QString()) const;
    // How the package's writer reports progress and learns of a stop asked
    // on the main thread (an atomic flag: the writer runs on a thread of its
    // own). Null for a null handle.
    ProgressNotifier* progressNotifier() const;

    // --- Document and accessors (PackageDocument.cpp, PackageAccessors.cpp) ---
    // True when the engine package is not null, has a serial and a live
    // package is registered for it.
    static bool hasInstaceFor(const sx::FontFace* sxPackage);
    // The package's guide-line host; null for a null handle.
    GuidelinesHostIntf* guidelinesHost() const;

    // Engine style's version numbers; 1 and 0 without an engine package,
    // where the setters do nothing.
    int versionMajor() const;
    int versionMinor() const;
    void setVersionMajor(int value);
    void setVersionMinor(int value);

    // Increment, then answer the new value (numbers new guides and anchors).
    int counterGuides() const;
    int counterAnchors() const;
    bool isKey() const;
    void setIsKey(bool on);
    bool isMaster() const;
    void setIsMaster(bool on);
    bool keepShapeData() const;
    void setKeepShapeData(bool on);
    QByteArray currentSearch() const;
    void setCurrentSearch(const QByteArray& search);
    QString defaultMaster() const;
    void setDefaultMaster(const QString& name);
    QString fileName() const;
    int mastersCount() const;

    // A master by name: the named one when the name is not empty and
    // exists, else the current master. Null for a null handle.
    PackageMaster* masterRecord(const QString& name = QString()) const;
    bool canInterpolate(const QString& master = QString()) const;
    void setInterpolate(bool on, const QString& master = QString());
    QMap<QString, double> location(const QString& master = QString()) const;
    void setLocation(const QMap<QString, double>& location, const QString& master = QString());
    bxLayer mask() const;

    // Interpolation flag word: bit 0 sort contours, 1 check geometry,
    // 2 extrapolate, 3 mutator math.
    int interpolationFlags() const;
    void setInterpolationFlags(int flags);
    bool interpolationSortContours() const { return interpolationFlags() & 1; }
    bool interpolationCheckGeometry() const { return interpolationFlags() & 2; }
    bool interpolationExtrapolate() const { return interpolationFlags() & 4; }
    bool interpolationMutatorMath() const { return interpolationFlags() & 8; }

    // Axis short name: the package's maps, else two-character names as
    // they are, "weight" "wt", "width" "wd", "optical" "op", "style" "st",
    // else the first two characters (all lower-cased).
    QString getAxisShortName(const QString& name) const;
    // The two axis maps: short name -> axis name, lower-case axis name ->
    // short name.
    void setAxisShortNames(const QMap<QString, QString>& byShort, const QMap<QString, QString>& byName);

    // Metrics of the current master.
    double weightValue(const QString& master = QString()) const;
    double widthValue(const QString& master = QString()) const;
    void setWeightValue(double value);
    void setWidthValue(double value);
    double underlinePositionValue() const;
    double underlineThicknessValue() const;
    double curveTensionValue() const;
    double cornerTensionValue() const;
    double inktrapLenValue() const;
    void setItalicAngleValue(double value);
    void setLineGapValue(double value);
    void setUnderlinePositionValue(double value);
    void setUnderlineThicknessValue(double value);
    void setCaretOffsetValue(double value);
    void setCurveTensionValue(double value);
    // Stored in the master and the package, then carried to the smart
    // angles of the loaded glyphs.
    void setCornerTensionValue(double value);
    void setInktrapLenValue(double value);
    // Stored value when not 0, else derived from the gap (line gap, or a
    // quarter of the units per em when it is 0).
    double safeTopValue() const;
    double safeBottomValue() const;
    void setSafeTopValue(double value);
    void setSafeBottomValue(double value);
    void setLocked(int metricKind, bool locked);
    bxHintingParameters hinting() const;
    void setHinting(const bxHintingParameters& hinting);
    QList<bxStem>& stems(int type, bool top) const;
    QList<bxZone>& zones(int type, bool top) const;
    QList<bxZone>& familyZones(bool top) const;

    // Names and style flags.
    QString tfn() const;
    void setTfn(const QString& name);
    QString elidedName() const;
    void setElidedName(const QString& name);
    bool bold() const;
    bool italic() const;
    bool monospaced() const;
    void setBold(bool on);
    void setItalic(bool on);
    void setMonospaced(bool on);
    // 0 regular, 1 italic, 2 bold, 3 bold italic.
    int styleCode() const;
    // With several masters the family name, with ": " and the master name
    // when forceFull; with one, ffn, else tfn followed by tsn.
    QString titleName(bool forceFull = true) const;

    // Glyphs.
    int glyphsCount() const;
    // The glyph of that engine id or name id; null without an engine
    // package (none is made) or such a glyph.
    bxGlyph findSxId(int id) const;
    bxGlyph findNameId(quint32 nameId) const;
    // False without an engine package; relaxed also finds synonyms.
    bool hasName(const QString& name, bool relaxed = false) const;
    // The offset that puts mark glyph g2's "_name" anchor on base glyph
    // g1's cloud anchor "name", added to offset; false (offset (0, 0))
    // when there is no such pair.
    bool getMarkOffset(const bxGlyph& g1, const bxGlyph& g2, QPointF& offset) const;

    // The current master's kerning group of that name id, else the engine
    // font's feature class; null when neither exists.
    sx::GlyphGroup* findGroup(quint32 id) const;
    // Clears the list, then appends the current master's kerning groups and
    // the font's feature classes; answers the list's size.
    int getAllGroups(QList<sx::GlyphGroup*>& groups) const;

    // Guides.
    QList<bxGuideLine> guidelines() const;
    // True when the current master has a guide that is a zone.
    bool hasZones() const;
};

class PackageImpl : public QObject, public HistObjectImpl, public GuidelinesHostIntf {
    Q_OBJECT
public:
    explicit PackageImpl(sx::FontFace* sxPackage = nullptr);
    ~PackageImpl() override;

    int type() const override { return bxPackage::kKind; }

    // --- Document (PackageDocument.cpp) ---
    // Sets isKey from the engine style's weight and width; once.
    void initialize();
    // Masters' guides, then (with an engine package) the loaded glyphs in
    // font order and the current master's mask; a stop ends the walk.
    void accept(Visitor& visitor) override;
    // One snapshot (block 999) that refers to the glyphs by identity.
    void createHistoryState(int index) override;
    void clearGuidelines() override;
    void addGuideline(const bxGuideLine& guide) override;
    void removeGuideline(const bxGuideLine& guide) override;
    QList<bxGuideLine>& guidelinesList() override { return currentMaster()->guidelines; }
    bxNotifier notifier() override { return notifierObject; }
    bool hasGuideline(const QString& name) const override;

    QString fileName;
    QString elidedName;
    int interpolationFlags = 15;
    double cornerTension = 0.6;
    double inktrapLen = 2.0;
    QString defaultMaster;
    bool keepShapeData = false;
    bxNotifier notifierObject;
    QMap<QString, QString> axisShortNames;       // short name -> axis name
    QMap<QString, QString> axisNamesToShort;     // lower-case name -> short
    QByteArray currentSearch;
    bool isKey = false;
    bool isMaster = true;
    int counterGuides = 0;
    int counterAnchors = 0;
    bool initialised = false;

    // The current master: the cached record, else the one named by the
    // current master name, else (unknown name) the first, which becomes
    // current. An empty list gets a master "Body" first.
    PackageMaster* currentMaster();
    // The master of that exact name, or null.
    PackageMaster* findMaster(const QString& name) const;
    // Appends a copy of the record.
    PackageMaster* appendMaster(const PackageMaster& master);
    const std::vector<std::unique_ptr<PackageMaster>>& masterRecords() const { return m_masters; }
    int mastersCount() const { return int(m_masters.size()); }
    bool setMaster(const QString& name);
    QString currentMasterName() const { return m_currentMasterName; }

    sx::FontFace* existingSxPackage() const { return m_sxPackage; }
    // The engine package's font, without creating the package; null when none.
    sx::Font* existingSxFont() const;
    sx::FontFace* ensureSxPackage();
    double upm() const;

private:
    void registerSxPackage();

    sx::FontFace* m_sxPackage = nullptr;
    // The engine package this package made for itself, if any.
    std::unique_ptr<sx::FontFace> m_ownSxPackage;
    QString m_currentMasterName = QStringLiteral("Body");
    std::vector<std::unique_ptr<PackageMaster>> m_masters;
    PackageMaster* m_currentMaster = nullptr;

public:
    // The instance layer shows the interpolated glyph behind the others: a
    // visible service wireframe layer in red.
    static LayerViewState defaultInstanceAttributes()
    {
        return LayerViewState{true, true, true, false, false, QColor(Qt::red)};
    }
    LayerViewState instanceAttributes = defaultInstanceAttributes();
    std::optional<mutatorNS::Location> currentInstance;
    // Engine package serials of the variation's packages: the registry
    // answers only packages that still live.
    QList<qint32> variationSerials;
    ProgressNotifier progressNotifier;
};
