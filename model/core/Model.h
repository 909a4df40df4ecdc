#pragma once

// The object factory and the kind-name table of the application model.
// The kinds of the object core (6 State, 16 Objects) are known from the
// start; every other kind's implementation registers a creator for its kind
// id once at start-up. createObject then makes empty objects of it (block,
// XML and legacy readers create every object this way).
//
// bxModel is also the one Qt object through which the model announces
// changed engine glyphs (coalesced over bursts of edits) and removed objects.

#include "model/core/Object.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>

class ObjectImpl;

class bxModel : public QObject {
    Q_OBJECT
public:
    using Creator = ObjectImpl* (*)();

    // Delay between the last glyph change of a burst and its notice.
    static constexpr int GlyphNoticeDelayMs = 100;
    // Larger batches are announced as "all glyphs" (id 0).
    static constexpr int MaxGlyphsInNotice = 64;

    // The single model object, made on first use; it lives until the
    // process ends. Main thread only.
    static bxModel* instance();

    // A new empty object of the kind, or a null handle with ok false for a
    // kind without a registered creator.
    static bxObject createObject(int kind, bool& ok);

    // The kind's name ("Glyph" for 62); "undef: <id>" for an id without one;
    // kind 185 has an empty name.
    static QString typeToStr(int kind);
    // The name of the object's kind; a null handle counts as kind -1.
    static QString typeToStr(const bxObject& object);
    // The kind of a name (kind names and older aliases such as "ShapeData");
    // `def` for a name not in the map.
    static int strToType(const QString& name, int def);

    // Registers the creator of a kind (nullptr removes it); returns the
    // creator it replaces. Called on the main thread before objects are read.
    static Creator registerKind(int kind, Creator creator);

    // Id 0 announces every glyph at once; other ids are collected and
    // announced together GlyphNoticeDelayMs after the last call.
    static void notifyGlyphChanged(quint32 id);
    // Announces the glyph at once, bypassing the queue.
    static void notifyGlyphUpdate(quint32 id);
    static void notifyObjectRemoved(const bxObject& object);

signals:
    // The order and signatures are part of the scripting surface: scripts
    // connect to them by name. 0 stands for all glyphs.
    void sxGlyphChanged(unsigned long sx_glyphId);
    void sxGlyphsChanged(const QSet<uint32_t>& ids);
    void objectRemoved(const bxObject& object);
    // Declared for scripts that listen to canvas structure (the parameter is
    // the canvas's object handle); the model never emits them.
    void canvasStructureChanged(const bxObject& canvas);
    void canvasStructureChanged();

private slots:
    void _notify_glyph_changed();

private:
    bxModel();

    QTimer m_glyphTimer;
};
