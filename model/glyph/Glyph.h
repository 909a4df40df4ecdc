#pragma once

// bxGlyph: the value handle of a glyph (kind 62). It adds methods only; the
// state lives in GlyphImpl. Every operation on a null or released handle
// does nothing and answers false, 0, an empty value or a null handle.

#include "engine/variation/Location.h"
#include "model/core/Object.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QTransform>

#include <optional>
#include <string>

namespace sx {
class Font;
class FontFace;
class Glyph;
struct Matrix;
class SarnixData;
struct Rect;
}

class GlyphImpl;
class QBrush;
class QPen;
class bxAuditInfo;
class bxLayer;
class bxShape;
class bxShapeData;
class bxPackage;
class bxShapeData;
class bxPropertiesProcessor;
template <class T> class bxObjectsList;

class bxGlyph : public bxObject {
public:
    bxGlyph() = default;
    bxGlyph(const bxGlyph& other) = default;
    // A handle to the object when it is a glyph; a null handle otherwise.
    explicit bxGlyph(const bxObject& object);
    explicit bxGlyph(GlyphImpl* impl);
    // The application glyph of an engine glyph: the registered one, else a
    // new one attached and registered. Null for a null engine glyph.
    explicit bxGlyph(sx::Glyph* sxGlyph, sx::FontFace* package = nullptr);
    bxGlyph& operator=(const bxGlyph& other) = default;

    // A new glyph with an empty name and no engine glyph.
    static bxGlyph create(const QString& name = QString());
    // A new unregistered glyph with an empty name and engine glyph id 0.
    static bxGlyph createInstance();

    // Null for a null or released handle.
    GlyphImpl* glyphImpl() const;

    // The engine glyph ids waiting for the model's change notice
    // (bxModel::notifyGlyphChanged queues them; main thread only).
    static void updateSxGlyph(quint32 sxGlyphId);
    static QSet<quint32> updatedSxGlyphs();
    static void clearUpdateSxGlyphs();
    // The ids of the engine glyphs whose outline data a change dropped, for
    // the history controller.
    static QSet<quint32>& updatedSxGlyphIds();

    // ---- engine links of engine glyphs (GlyphEngineLinks.cpp) ----
    // An application glyph is registered for the engine glyph's id (never
    // for id 0).
    static bool hasInstance(const sx::Glyph* sxGlyph);
    static bool isRegisteredId(quint32 id);
    // Points the engine glyph's id at the glyph, which takes one engine
    // reference to it (dropping the one it held); nothing is loaded. False
    // for a null engine glyph, id 0, or a null or released glyph.
    static bool linkInstances(const bxGlyph& glyph, sx::Glyph* sxGlyph);
    // The engine glyph's outline data; written from its application glyph
    // (attached to the engine glyph) when it has none. Null when there is
    // no application glyph or its own engine data is still pending.
    static sx::SarnixData* ensureSxData(sx::Glyph* sxGlyph);
    // Whether engine glyph a uses b: the same glyph, a component named like
    // b, or element data shown by both application glyphs in visible,
    // ordinary, non-wireframe layers. shared: b's element data when the
    // caller collected it already.
    static bool usesSxGlyph(sx::Glyph* a, sx::Glyph* b, const QSet<const void*>* shared = nullptr);
    // The identities of the element data shown in visible, ordinary,
    // non-wireframe layers (pending data loaded first).
    void collectUsedShapeData(QSet<const void*>& out) const;
    // The application glyph's name follows its engine glyph's.
    static void syncNameFromSxGlyph(sx::Glyph* sxGlyph);
    // The engine's glyph box callback: the ink box of the named layer (the
    // active one for an empty name) under the matrix, through the
    // application glyph when the engine glyph has one; empty when the layer
    // is missing.
    static sx::Rect sxBoundingBox(const sx::Font& font, const sx::Glyph& glyph, const sx::Matrix& matrix,
                                  const std::string& layerName);

    // ---- engine links of this glyph ----
    // The engine glyph brought up to date, created when missing; with
    // withData, outline data is written from the layers when it has none.
    sx::Glyph* sxGlyph(bool withData) const;
    // The glyph takes one engine reference to the new engine glyph and
    // drops the one it held; the registry is not changed.
    void setSxGlyph(sx::Glyph* sxGlyph) const;
    quint32 sxGlyphId() const;
    // The engine package, a standalone one made when the glyph has none.
    sx::FontFace* sxPackage() const;
    void setSxPackage(sx::FontFace* package);
    // The engine package's serial; 0 without one.
    int sxPackageId() const;
    bxPackage package() const;
    bool isSxDataPending() const;
    void loadPendingSxData() const;
    bool isStorePending() const;
    void storeToSxGlyph(bool createData) const;
    // Brings the glyph and its engine glyph in step: engine data still
    // pending is loaded, else edits waiting to be stored are written into
    // the engine glyph; then the ink box is measured afresh.
    void syncSxGlyph() const;
    void fillSxData(sx::SarnixData* data, bool doGuides, bool doHints) const;
    // The caller owns the one reference of the record.
    sx::SarnixData* getFastSarnixData() const;
    void assignSarnixData(const sx::SarnixData* data, bool doGuides, bool doHints, bool doAnchors) const;

    // ---- layers (GlyphHandleLayers.cpp); "pending" loads engine data first ----
    QList<bxLayer> layers() const;                                  // pending
    bxLayer activeLayer() const;                                    // pending
    bool setActiveLayer(const bxLayer& layer) const;                // pending
    bxLayer updateActiveLayer(bool activate) const;
    bxLayer currentLayer() const;
    bxLayer bodyLayer() const;                                      // pending
    bxLayer findLayer(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;  // pending
    // The layer of that name, else a new one inserted first (not made
    // active); the glyph reports a change.
    bxLayer findLayerCreate(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;  // pending
    bxLayer getLayerByName(const QString& name, bool create = false) const;
    // A layer still in the default wireframe colour gets the colour of its
    // index among the glyph's layers.
    void addLayer(const bxLayer& layer, bool atFront = false, bool replace = false, bool makeActive = true) const;
    void addLayers(const QList<bxLayer>& layers) const;
    void setLayers(const QList<bxLayer>& layers) const;
    void removeLayer(const bxLayer& layer) const;
    void clearLayers() const;
    bool hasLayer(const bxLayer& layer) const;                      // pending
    bool hasShapeDataInLayers(const bxShapeData& data) const;       // pending
    int nonMaskLayersCount() const;
    QString defaultLayerName() const;
    QString uniqueLayerNameExcept(const bxLayer& except, const QString& name) const;
    bxObjectsList<bxLayer> getStateObject() const;
    void setStateObject(const bxObject& state) const;
    void killAutoLayers() const;                                    // pending
    bool isActiveLayerAuto() const;                                 // pending
    bool isActiveLayerDerived() const;                              // pending
    bool activeLayerHasGlyphComposite() const;                      // pending
    bool activeLayerHasTTHProgram() const;
    bool activeLayerHasTTData() const;
    void unselectAllNodes() const;
    void prepareTransformationData() const;
    void resetTransformationData() const;
    int applyTransform(const QTransform& t = QTransform()) const;

    // ---- metrics (GlyphHandleMetrics.cpp) ----
    // The advance width of the active layer (the glyph's own without one).
    double advanceWidth() const;
    void setAdvanceWidth(double width) const;
    void setAdvanceHeight(double height) const;
    double rawAdvanceWidth() const;
    double rawAdvanceHeight() const;
    // The glyph's own advance (and its engine glyph's default), within 1e-5
    // of a whole number snapped to it; layers are not touched.
    void setRawAdvanceWidth(double width) const;
    void setRawAdvanceHeight(double height) const;
    // (advanceWidth, the glyph's own advance height).
    QPointF rightMetric() const;
    void setRightMetric(const QPointF& p) const;
    // Always (0, 0); the setter only makes sure of an engine glyph.
    QPointF leftMetric() const;
    void setLeftMetric(const QPointF& p) const;
    // The current master's values of the package.
    double ascender() const;
    double descender() const;
    void setAscender(double value) const;
    void setDescender(double value) const;
    // The active layer's expressions, else the glyph's own.
    QString metricsLeft() const;
    QString metricsRight() const;
    QString metricsWidth() const;
    // The active layer's expression when there is an active layer, else the
    // glyph's own.
    void setMetricsLeft(const QString& expression) const;
    void setMetricsRight(const QString& expression) const;
    void setMetricsWidth(const QString& expression) const;
    QString glyphMetricsLeft() const;
    QString glyphMetricsRight() const;
    QString glyphMetricsWidth() const;
    void setGlyphMetricsLeft(const QString& expression) const;
    void setGlyphMetricsRight(const QString& expression) const;
    void setGlyphMetricsWidth(const QString& expression) const;
    // Clears an expression that is not a plain number.
    void resetMetricsLeft() const;
    void resetMetricsRight() const;
    void resetMetricsWidth() const;
    void refreshLeftMetric(const QTransform& tx = QTransform()) const;
    void refreshRightMetric(const QTransform& tx = QTransform()) const;
    double getLSB(const QTransform& tx = QTransform()) const;
    double getRSB(const QTransform& tx = QTransform()) const;
    void getSB(double& left, double& right, const QTransform& tx = QTransform()) const;
    bool setLSB(double value, bool moveGuidelines, const QTransform& tx = QTransform()) const;
    bool setRSB(double value, const QTransform& tx = QTransform()) const;
    bool setSB(double left, double right, bool moveGuidelines, bool allLayers,
               const QTransform& tx = QTransform()) const;
    bool updateSidebearings(bool notify) const;
    // Side bearings estimated from the rendered outline (15 % of the ink
    // width each when the estimate fails), applied to every layer.
    void autoSidebearings() const;
    std::optional<double> measurementLine() const;
    // tan of the current master's italic angle; caretOffset receives the
    // master's caret offset. 0 and 0 without a package.
    double italicSlant(double& caretOffset) const;
    QRectF metricsRect() const;
    QRectF glyphRect() const;
    QRectF bodyRect() const;
    QRectF boundingBox() const;
    QRectF layersBox() const;
    QRectF inkBox(const QTransform& tx = QTransform()) const;
    void resetInkBox() const;
    std::optional<double> findVerticalGuideline(const QString& name) const;

    // ---- attributes (GlyphHandleAttributes.cpp) ----
    // The engine glyph's name; empty without an engine glyph.
    QString glyphName() const;
    void syncNameFromEngine() const;
    // The active layer's mark, else the glyph's own.
    int mark() const;                                               // pending
    // The active layer's mark, the glyph's own and the engine glyph's.
    void setMark(int mark) const;                                   // pending
    int rawMark() const;
    void setRawMark(int mark) const;
    // The active layer's note when not empty, else the glyph's own.
    QString note() const;
    // The glyph's note and the active layer's.
    void setNote(const QString& note) const;
    QDateTime lastModified() const;
    void setLastModified(const QDateTime& when) const;
    bool horzReflection() const;
    bool vertReflection() const;
    void setReflected(bool horizontal, bool vertical) const;
    bool hasBody() const;                                           // pending
    int nodesCount() const;
    bool isUnbindedDependecies() const;
    void bindDependencies() const;
    bxGlyph cloneWith(int flags, QHash<ObjectImpl*, bxObject>& map) const;

    // Special layers (GlyphSpecialLayers.cpp).
    // The preview state of the instance layer "#instance": 0 none, 1 stale
    // (to be recomputed), 2 current for the package's location.
    int previewState() const;
    void setPreviewState(int state) const;
    void invalidatePreview() const;
    // Recomputes a stale instance layer and answers the state; a state of 0
    // or 2 is answered unchanged. The glyph is interpolated over the masters
    // (the package's variation packages when none are given, the package
    // itself always among them) at the instance, or at the package's current
    // instance when none is given, into the layer "#instance" (state 2);
    // instance preview layers ("#" and a location in the name) are refreshed
    // too. Without package, instance or interpolable masters the layer
    // "#instance" is removed and the state becomes 0. The option is the
    // matching level of the masters.
    int updateInstanceLayer(const mutatorNS::Location* instance, const QList<bxPackage>& masters, int option) const;
    // At the package's current instance over its variation packages.
    int updateInstanceLayer() const;
    // Removes the layer "#instance"; the preview state becomes 0. Returns 0.
    int removeInstanceLayer() const;
    // The mask of the active layer ("mask" for the body layer, else "mask."
    // and the layer's name), found or made first in the list, as a service
    // wireframe layer in the colour "color.mask_local"; a mask layer that is
    // active is its own mask. Null without an active layer.
    bxLayer ensureMaskLayer() const;
    // Orders the layers: ordinary layers in their order, each mask right
    // before its layer, other service layers after them, then "bw" and
    // "img" (hidden) last. With keepActive the active layer stays active
    // (else the last ordinary layer becomes active).
    void syncMaskLayers(bool keepActive) const;
    // Adds, first and active, a locked half-transparent layer "Bubble" with
    // a smooth outline around the active layer's outline, widened by the
    // margin to the left and right. False without package or active layer,
    // or when no height meets the outline.
    bool addBubbleLayer(double margin) const;

    // Glyph history (GlyphHistory.cpp); 0, empty or false for a null handle.
    bool hasChanges() const;
    QList<int> glyphHistoryStates(bool recollect) const;
    void collectGlyphHistoryStates() const;
    quint32 glyphHistoryIx() const;
    bool canSetGlyphHistoryIx(int a, int b) const;
    bool setGlyphHistoryIx(int a, int b) const;
    bool clearAboveGlyphHistory(int index) const;

    // The glyph's properties processor, made on first request
    // (GlyphPropertiesProcessor.cpp); null for a null handle.
    bxPropertiesProcessor propertiesProcessor() const;

    // What the glyph stands for in Unicode (GlyphUnicode.cpp).
    // The engine glyph's Unicode values; without them, with "font.unicode_name"
    // on, the value derived from its name. False when the set stays empty.
    static bool collectSxUnicodes(sx::Glyph* sxGlyph, QSet<quint32>& out);
    // GlyphImpl::unicodes with names (mode 1 with cutAtDot); true when the
    // set is not empty.
    bool getUnicodes(QSet<quint32>& out, bool useNames, bool cutAtDot) const;
    // The placeholder text of the glyph's first Unicode value and name.
    QString previewText(double& scale, double& shift) const;
    // The text drawn in place of a glyph without outline, in the font of
    // "font.template": the character of a usable code point (the name's
    // when u is not usable); otherwise the characters of the name's
    // ligature parts, shrunk (scale) and raised by a fraction of the size
    // (shift) for a variant suffix (".sc", ".numerator", ...). Characters
    // the font lacks are left out.
    static QString variantBaseAndScale(quint32 u, const QString& name, double& scale, double& shift);
    // By the Unicode values (names derived), else by the name's first
    // letter ("afii" names are neither); ".case" and ".cap" are upper case.
    bool isLowercase() const;
    bool isUppercase() const;
    // The name ends with "small", ".smcp" or ".sc", in any letter case.
    bool isSmallCap() const;

    // Tags, shapes across layers and the audit (GlyphHandleShapes.cpp).
    QSet<QString> tags() const;
    void setTags(const QStringList& tags) const;
    // The tags as a list (hash order).
    QStringList tagList() const;
    // Inserts the tag when on, removes it otherwise.
    void setTag(const QString& tag, bool on) const;
    QSet<QString> virtualTags() const;
    QList<bxAuditInfo> getAuditInfo() const;
    // The last audit found something.
    bool hasDaduVazaz() const;
    // Audits the active layer, skipping the test ids in the list.
    void updateAudit(const QList<int>& skip) const;
    void clearAudit() const;
    void deactivateAll() const;
    void setAllShapesSelected(bool selected) const;
    bool haveSelected(int mode) const;
    // Selects or deselects the nodes of every layer.
    void issele(bool selected) const;
    void removeEmptyShapes() const;
    // GlyphImpl::purgeEmptyShapes.
    void purgeEmptyShapes() const;
    // The transform is not used.
    void collectVisibleShapes(QSet<bxShape>& out, const QTransform& tx = QTransform()) const;
    // GlyphImpl::placeShapes; 1 when shapes were placed, else 0.
    int placeShapes(const QPen& pen, const QBrush& brush, const QList<bxShapeData>& data,
                    const std::optional<QPointF>& point, bool toOrigin) const;
};
