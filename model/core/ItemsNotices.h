#pragma once

// The model's side of the editor's items hub: what layers, elements and
// element data announce, and the interpolation switch the canvas sets. The
// hub itself lives in the canvas, above the model; it listens to this object
// (the model cannot include the canvas).
//
// Main thread only.

#include "model/core/Object.h"
#include "engine/model/kerning/Kerning.h"

#include <QList>
#include <QObject>
#include <QString>

class ObjectImpl;

class bxItemsNotices : public QObject {
    Q_OBJECT
public:
    // Made on first use; lives until the process ends.
    static bxItemsNotices* instance();

    // "__update_interpolator": while on, layer processors prepare the
    // elements' transformation data after each evaluation.
    static bool updateInterpolator();
    static void setUpdateInterpolator(bool on);

    // A layer, element or element data is about to be deleted; listeners
    // compare the identity with what they hold and never dereference it.
    static void objectDestroyed(const ObjectImpl* object);
    // The interpolation step re-interpolated the element.
    static void shapeInterpolated(const bxObject& shape);
    // Placed shapes changed the glyph's side bearings.
    static void metricsChanged(const bxObject& glyph);
    // Pin points that anchor steps moved; the canvas announces them one by
    // one and empties the list.
    static QList<bxObject>& movedPinPoints();
    // A glyph's instance layer "#instance" appeared or went: the interface
    // treats it like an undoable change of the glyph.
    static void signalUndoRedo(const bxObject& package, const bxObject& glyph);

    // ---- package changes, keyed by the engine package id ----
    // A pair's value changed; a null pair with value 0 means the kerning
    // changed as a whole.
    static void kerningChanged(int packageId, const sx::KerningObjectPair* pair, double value);
    static void kerningPairsChanged(int packageId, const sx::Kerning::PairMap& pairs);
    static void kerningDeleted(int packageId, const sx::KerningObjectPair& pair);
    static void featuresChanged(int packageId);
    static void glyphsUpdated(int packageId, const QList<bxObject>& glyphs);

signals:
    void objectAboutToBeDeleted(quintptr identity);
    void shapeWasInterpolated(const bxObject& shape);
    void undoRedoSignalled(const bxObject& package, const bxObject& glyph);
    void glyphMetricsChanged(const bxObject& glyph);

    // The pair is valid only during the emission (null: the whole kerning).
    void kerningValueChanged(int packageId, const sx::KerningObjectPair* pair, double value);
    void kerningPairsValuesChanged(int packageId, const sx::Kerning::PairMap& pairs);
    void kerningPairDeleted(int packageId, const sx::KerningObjectPair& pair);
    void packageFeaturesChanged(int packageId);
    void packageGlyphsUpdated(int packageId, const QList<bxObject>& glyphs);

private:
    bxItemsNotices() = default;
};
