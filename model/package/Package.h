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

#include "model/core/HintingValues.h"
#include "model/core/HistObject.h"
#include "model/core/Object.h"
#include "model/formats/ProgressNotifier.h"
#include "model/layer/Layer.h"
#include "engine/variation/Location.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace sx {
struct FontFace;
class Glyph;
class Kerning;
}

class PackageImpl;
class bxGlyph;
class bxShapeData;
class QTransform;

// One master of a package, in font units.
struct PackageMaster {
    explicit PackageMaster(const QString& masterName = QString()) : name(masterName) {}

    QString name;
    bxHintingParameters hinting;
    double ascender = 750;
    double descender = -250;
    double xHeight = 500;
    double capsHeight = 700;
    double measurement = 400;
    double lineGap = 0;
    double italicAngle = 0;  // degrees, negative leaning right
    double caretOffset = 0;
};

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
};

class PackageImpl : public HistObjectImpl {
public:
    explicit PackageImpl(sx::FontFace* sxPackage = nullptr);
    ~PackageImpl() override;

    int type() const override { return bxPackage::kKind; }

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
