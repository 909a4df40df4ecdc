#pragma once

// GlyphImpl: one glyph of a font. It mirrors one engine glyph (holding one
// engine reference to it), keeps its layers in order with one active layer,
// its own advances and metric expressions, mark, note, tags, reflection
// flags and modification date, and caches of its boxes. The glyph registry
// maps each engine glyph id to its one application glyph.

#include "model/contour/AuditInfo.h"
#include "model/core/HistObject.h"
#include "model/core/PropertiesProcessor.h"
#include "model/core/WritePreparation.h"
#include "model/layer/Layer.h"

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QTransform>

#include <ctime>
#include <memory>
#include <optional>

namespace sx {
class Glyph;
class FontFace;
class SarnixData;
struct Layer;
}

class LayerImpl;
class bxGlyph;
class bxShapeData;
class QBrush;
class QPen;
class bxPackage;
template <class T> class bxObjectsList;

class GlyphImpl : public HistObjectImpl, public GlyphWriteAccess {
public:
    static constexpr int Kind = 62;

    // Clone flags: every bit but kCloneFlatten asks for a serialising copy;
    // otherwise the field groups below are copied.
    static constexpr int kCloneSerialising = -8193;
    enum CloneFlags : unsigned {
        cloneLayers = 0x10000,
        cloneMetrics = 0x20000,
        cloneTags = 0x40000,
    };

    explicit GlyphImpl(const QString& name = QString(), quint32 sxGlyphId = 0);
    ~GlyphImpl() override;

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("glyph"); }
    void accept(Visitor& visitor) override;
    bool update() override;
    void release() override;
    bxObject clone() override;
    void aboutToDelete() override;

    // Engine glyph. attachSxGlyph binds the glyph to an engine glyph (taking
    // one engine reference and dropping the one it held before), copies its
    // metrics, mark, note and metric expressions, marks its data pending and
    // registers the glyph under the id.
    static void attachSxGlyph(sx::Glyph* sxGlyph, GlyphImpl* glyph, quint32 id, sx::FontFace* package);
    // A new engine glyph when there is none; an id when it has 0; registers.
    void registerSxGlyph();
    // A new engine glyph, attached without a package, when there is none.
    void createSxGlyph();
    // A standalone engine package (a new engine font and style) when the
    // glyph has none; the glyph owns it.
    void ensureSxPackage();
    // ensureSxPackage, then the package that owns the engine package; a null
    // handle when no package does.
    bxPackage package();
    sx::Glyph* sxGlyphPtr() const { return m_sxGlyph; }
    sx::FontFace* sxPackage() const { return m_sxPackage; }
    quint32 sxGlyphId() const { return m_sxGlyphId; }
    // The engine glyph's name; empty without one.
    QString sxGlyphName() const;
    // Engine layers' active flags from the active layer.
    void syncActiveFlags();
    // Flags exactly the engine layer of the data that mirrors the active
    // layer (none without one) and clears the others.
    void flagActiveEngineLayer(sx::SarnixData* data) const;
    // The engine package the glyph works with; a standalone package it made
    // itself goes when another one is given.
    void setSxPackage(sx::FontFace* package);
    // The engine glyph, created (with the glyph's name, mark and advances)
    // when missing. An engine glyph that has outline data is returned as it
    // is; otherwise, with withData, new outline data written from the layers
    // is attached first (GlyphOutlines.cpp).
    sx::Glyph* sxGlyph(bool withData);
    // Appends one engine layer per layer, in order, and flags the active
    // one; guide lines, hints and anchors only when asked.
    void fillSxData(sx::SarnixData* data, bool doGuides = false, bool doHints = false, bool doAnchors = false) const;

    // Layers.
    const QList<bxLayer>& layers() const { return m_layers; }
    bxLayer activeLayer();
    bool setActiveLayer(const bxLayer& layer);
    bxLayer updateActiveLayer(bool activate);
    bxLayer currentLayer();
    void addLayer(const bxLayer& layer, bool atFront, bool replace, bool makeActive);
    void addLayers(const QList<bxLayer>& layers);
    void removeLayer(const bxLayer& layer);
    void setLayers(const QList<bxLayer>& layers);
    void clearLayers();
    void unlinkLayers();
    void releaseLayers();
    void bindLayers();
    bxLayer findLayer(const QString& name, Qt::CaseSensitivity cs) const;
    // Moves a layer of the glyph to the index (counted after taking it out).
    void moveLayer(const bxLayer& layer, int to);
    int layerIndex(const bxLayer& layer) const { return indexOfLayer(layer); }
    bxLayer bodyLayer() const;
    bxLayer getLayerByName(const QString& name, bool create);
    QString uniqueLayerName(const QList<bxLayer>& layers, const QString& name) const;
    QString uniqueLayerNameExcept(const bxLayer& except, const QString& name) const;
    QString defaultLayerName() const;

    // Layer-list state: the layers, "active_layer" and "adv_width".
    bxObjectsList<bxLayer> stateObject();
    void setStateObject(const bxObjectsList<bxLayer>& state);

    bxGlyph cloneWith(int flags, QHash<ObjectImpl*, bxObject>& map);

    // Stored forms. The block form (GlyphForms.cpp) serves package and JSON
    // files, undo snapshots, the clipboard and the serialising copy; the
    // legacy stream is read only; the element form (GlyphXml.cpp) is the
    // glyph file of the folder package. Layers named "#instance" are never
    // written and are dropped when read.
    void write(BlockWriter& writer) override;
    // The fields after the name, Unicode values, date, glyph class and mark.
    void writeFields(BlockWriter& writer);
    bool read(BlockReader& reader) override;
    bool readBin(LegacyBlockReader& reader) override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // Adds the "hex" value of every "unicode" child to the engine glyph;
    // false at the first value that is not hexadecimal.
    static bool readXmlUnicodes(const QDomElement& element, sx::Glyph* sxGlyph);
    // The date text of the stored forms, "yyyy-MM-dd hh:mm:ss".
    static QString formatLastModified(const QDateTime& date);
    // Reads either stored date form ("yyyy-MM-dd hh:mm:ss" or, with a "."
    // third, "dd.MM.yyyy hh:mm:ss"); an invalid date for anything else.
    static QDateTime parseLastModified(const QString& text);

    // Metrics.
    // Metrics across layers (GlyphMetrics.cpp). The group of a metric edit:
    // every layer with all, else the active layer with its mask and image
    // layer.
    QList<bxLayer> metricsLayers(bool all);
    // Side bearings of the active layer after the synchronisation step; 0
    // without an active layer.
    double getLSB(const QTransform& tx = QTransform());
    double getRSB(const QTransform& tx = QTransform());
    void getSB(double& left, double& right, const QTransform& tx = QTransform());
    // Moves every layer of the group by the change the first one needs.
    bool setLSB(double value, bool moveGuides, bool allLayers, const QTransform& tx = QTransform());
    bool setRSB(double value, bool allLayers, const QTransform& tx = QTransform());
    bool setSB(double left, double right, bool moveGuides, bool allLayers, const QTransform& tx = QTransform());
    void setAdvanceHeight(double height);
    // The active layer's expressions, else the glyph's own fields.
    QString metricsLeftExpression();
    QString metricsRightExpression();
    QString metricsWidthExpression();
    // Applies the plain-number metric expressions; true when one applied.
    bool updateSidebearings(bool notify);
    // A plain-number expression follows the measured bearing; a formula is
    // emptied.
    void refreshLeftMetric(const QTransform& tx = QTransform());
    void refreshRightMetric(const QTransform& tx = QTransform());
    // The body with the active layer's guide lines.
    QRectF boundingBox();
    // The bounding box widened to the advance (with an engine package).
    QRectF glyphRect();
    // Advance by ascender/descender with half the line gap above and below;
    // null without an engine package.
    QRectF metricsRect();
    bool findVerticalGuideline(const QString& name, double& x);
    // Every layer through the transform; advances follow a transform
    // without rotation or shear. Then the plain-number metrics apply.
    bool applyTransform(const QTransform& t);
    // Nodes of the active layer.
    int nodesCount();

    double advanceWidth() const { return m_advanceWidth; }
    double advanceHeight() const { return m_advanceHeight; }
    void setAdvanceWidth(double width);
    void resetInkBox() { m_inkBox = QRectF(); }

    // Boxes over the counting layers: valid and visible (GlyphOutlines.cpp).
    // The union of the layers' bounding boxes through their transforms.
    QRectF bodyRect() const;
    // The union of the layers' contour boxes through their transforms.
    QRectF layersBox() const;
    // The union of the ink boxes of the counting non-service layers under
    // tx; cached for one tx until the glyph changes.
    QRectF inkBox(const QTransform& tx = QTransform());
    // A visible non-service layer has a body.
    bool hasBody() const;

    // The glyph's last-modified date from an engine time stamp (broken-down
    // local time): true and set only for the years 1951 to 2149.
    bool setLastModifiedFromSx(const std::tm& time);

    // Plain fields.
    qint32 mark = 0;
    QString metricsWidth;
    QString metricsLeft;
    QString metricsRight;
    bool horizontalReflection = false;
    bool verticalReflection = false;
    bool storePending = false;
    QSet<QString> tags;
    QString note;
    QList<int> auditTests;
    QDateTime lastModified;
    quint32 glyphHistoryIndex = 0;
    QList<int> glyphHistoryIndexes;
    qint32 previewState = 0;
    bool dependenciesUnbound = false;
    bool sxDataPending() const { return m_sxDataPending; }
    // Engine synchronisation (GlyphSync.cpp). Builds the layers from the
    // engine glyph's outline data when that is still pending.
    void loadPendingSxData();
    void loadPendingData() override { loadPendingSxData(); }
    // Replaces the layers by those of the engine outline data (the engine's
    // record is not changed); the last engine layer flagged active wins.
    void assignSarnixData(const sx::SarnixData* data, bool doGuides, bool doHints, bool doAnchors, bool doTTH);
    // Writes layers, note and metric expressions into the engine glyph,
    // after unpacking packed contours and rebuilding composites.
    void storeToSxGlyph(bool createData);
    // Engine outline data made from the active layer's contours alone: one
    // shape of layer "Body", nodes by position, type, smoothness and
    // interpolation; no names, guides, hints or anchors. The caller owns
    // the one reference of the new record.
    sx::SarnixData* getFastSarnixData();
    // The synchronisation step before metric reads: load pending engine
    // data, or store pending layers; false when neither was needed.
    bool syncSxData();
    void setSxDataPending(bool pending) { m_sxDataPending = pending; }

    // The glyph handle's share. The glyph points at the engine glyph (and
    // its id), taking one engine reference and dropping the one it held.
    void assignSxGlyph(sx::Glyph* sxGlyph);
    // The glyph's own advances, layers untouched.
    void setRawAdvance(double width, double height)
    {
        m_advanceWidth = width;
        m_advanceHeight = height;
    }

    // Tags and virtual tags (GlyphTags.cpp).
    // The tag set becomes the list's strings (duplicates collapse).
    void setTags(const QStringList& list);
    // Adds the engine glyph's Unicode values; when it has none and derive is
    // set, the value the engine derives from the name (mode 1 also tries the
    // name before its first "."). False without an engine glyph, or when
    // nothing could be added without derive.
    bool unicodes(QSet<int>& out, bool derive, int mode) const;
    // Adds the derived tags: case and figure classes, letter-shape classes,
    // the Unicode scripts of the glyph's characters and "auto". False only
    // without an engine glyph.
    bool virtualTags(QSet<QString>& out);

    // Shape operations and audit (GlyphShapes.cpp).
    // Adds one shape per element data to the current layer (made when the
    // glyph has none), in the list's order: with a point the ink-box centre
    // goes there; otherwise the placement another glyph of the package
    // gives the data in a layer of this name is taken (a shape far outside
    // the metrics rectangle, or with toOrigin, goes to the origin). False
    // for an empty list or without a layer.
    bool placeShapes(const QPen& pen, const QBrush& brush, const QList<bxShapeData>& data,
                     const std::optional<QPointF>& point, bool toOrigin);
    // In every layer not locked: shapes without data that are neither active
    // nor composite go.
    void removeEmptyShapes();
    // Every shape that reports itself empty goes, in every layer, locked or
    // active or not: what the store to the engine glyph does first.
    void purgeEmptyShapes();
    void deactivateAll();
    // Node selection of every layer (the layers' all-selected setter).
    void setAllSelected(bool selected);
    // Shape selection of every layer that is not locked.
    void setAllShapesSelected(bool selected);
    // Mode 0: some layer has a selection; mode 1: every layer has (true
    // without layers); any other mode: false.
    bool haveSelected(int mode) const;
    // Adds the shapes of the visible layers that are no service layers.
    void collectVisibleShapes(QSet<bxShape>& out) const;
    // Runs the contour audit over the active layer when it is visible,
    // skipping the test ids in the list (kept in auditTests); the results
    // are ordered by falling priority.
    void updateAudit(const QList<int>& tests);
    QList<bxAuditInfo> getAuditInfo() const { return m_auditResults; }
    void clearAudit() { m_auditResults.clear(); }

    // Bookkeeping of the layers whose owner is this glyph (LayerImpl::setGlyph).
    void rememberLayer(LayerImpl* layer) { m_ownedLayers.insert(layer); }
    void forgetLayer(LayerImpl* layer) { m_ownedLayers.remove(layer); }

    // Glyph history (GlyphHistory.cpp): undo works object by object; the
    // glyph's own snapshot holds its fields and its layers by identity, and
    // the glyph history is a view over every undoable object of the glyph.
    class ChangesDetector;
    class CollectGlyphHistoryStates;
    class ClearAboveHistoryStates;
    class SetGlyphHistoryIx;
    // A first state for the glyph (its accepted index stays) and for each
    // layer that has none.
    void checkInitHistoryState(int index) override;
    // A snapshot of the glyph's own fields, the layers written by identity.
    void createHistoryState(int index) override;
    // The glyph's own indexes differ, or a layer has history changes.
    bool hasHistoryChanges() const override;
    // Some undoable object of the glyph is past its first action (index 1).
    bool hasChanges();
    // Adds every history index of the glyph's undoable objects to the glyph
    // history indexes; the glyph history index becomes the highest current
    // index found.
    void collectGlyphHistoryStates();
    QList<int> glyphHistoryStates(bool recollect);
    bool canSetGlyphHistoryIx(quint32 a, quint32 b) const;
    // Brings every undoable object of the glyph to index b.
    bool setGlyphHistoryIx(quint32 a, quint32 b);
    void clearAboveGlyphHistory(quint32 index);

    // The glyph's properties processor (GlyphPropertiesProcessor.cpp), made
    // on first request; released with the glyph.
    bxPropertiesProcessor propertiesProcessor();
    void releasePropertiesProcessor();

    // Special layers (GlyphSpecialLayers.cpp). The layer "#instance" takes
    // the engine layer's content (made first when missing); 2 on success,
    // else 0.
    int setInstanceLayer(const sx::Layer& sxLayer);
    // bxGlyph::syncMaskLayers.
    void syncMaskLayers(bool keepActive);

private:
    class StorePreparation;
    // Appends a layer read from a stored form under a name unique among the
    // layers read so far; "#instance" layers are dropped.
    void appendReadLayer(const bxLayer& layer);
    // The glyph written in the block form and read back as a new glyph with
    // an engine glyph of its own; null when it cannot be read back.
    bxGlyph serialisingCopy();
    // After a read: the glyph's and the engine glyph's advances, name and
    // mark from what was read, and the engine layers' active flags.
    void finishRead(bool widthRead, bool heightRead);
    // The shared body of refreshLeftMetric and refreshRightMetric.
    void refreshSideMetric(bool left, const QTransform& tx);
    void makeActive(const bxLayer& layer);
    int indexOfLayer(const bxLayer& layer) const;
    // Appends or inserts with the naming rule: an older layer of the same
    // name is renamed and hidden.
    void insertNamed(const bxLayer& layer, bool atFront);
    void setSxGlyph(sx::Glyph* sxGlyph);
    void detachLayer(const bxLayer& layer);
    void auditShape(const bxShape& shape, const QTransform& tx);

    QList<bxLayer> m_metricsLayers;
    QCache<QString, QImage> m_imageCache;
    quint32 m_sxGlyphId = 0;
    QRectF m_boundingBox;
    sx::FontFace* m_sxPackage = nullptr;
    // The standalone engine package of ensureSxPackage, when it made one.
    std::unique_ptr<sx::FontFace> m_ownSxPackage;
    sx::Glyph* m_sxGlyph = nullptr;  // one engine reference held
    bool m_sxDataPending = false;
    double m_advanceWidth = 0;
    double m_advanceHeight = 0;
    QList<bxLayer> m_layers;
    bxLayer m_activeLayer;
    QTransform m_inkBoxTransform;
    QRectF m_inkBox;
    QSet<LayerImpl*> m_ownedLayers;
    bxPropertiesProcessor m_propertiesProcessor;
    QList<bxAuditInfo> m_auditResults;
};

// The application glyph of an engine glyph: the registered one, or a new one
// attached to it. Null for a null engine glyph or a released entry.
bxGlyph glyphForSxGlyph(sx::Glyph* sxGlyph, sx::FontFace* package);
