#pragma once

// The visitors that prepare a package write:
// - ShapesPropsCounter gathers the distinct pens, brushes and colours of an
//   object tree into the storage context's style tables and stores each
//   shape's, layer's and guide line's index into them;
// - CollectShapesData enters shape data and shape builders in a context's
//   identity map under their write indexes.
//
// They reach shapes (59), layers (61), guide lines (51) and glyphs (62)
// through the small interfaces below, which those kinds' implementations
// provide.

#include "model/core/Visitor.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPen>
#include <QVector>

class StorageInfo;

// What the write visitors need of a shape (kind 59).
class ShapeWriteAccess {
public:
    virtual ~ShapeWriteAccess() = default;
    virtual QPen pen() const = 0;
    virtual QBrush brush() const = 0;
    virtual void setStyleIndexes(int penIndex, int brushIndex) = 0;
    // The included shapes of a composite; empty for other shapes.
    virtual QList<bxObject> includedShapes() const = 0;
    virtual bxObject shapeData() const = 0;
    virtual bxObject shapeBuilder() const = 0;
};

// What the counter needs of a layer (kind 61).
class LayerWriteAccess {
public:
    virtual ~LayerWriteAccess() = default;
    virtual QColor currentWireframeColor() const = 0;
    virtual void setWireframeColorIndex(int index) = 0;
};

// What the counter needs of a guide line (kind 51).
class GuideWriteAccess {
public:
    virtual ~GuideWriteAccess() = default;
    virtual QColor color() const = 0;
    virtual void setColorIndex(int index) = 0;
};

// What the counter needs of a glyph (kind 62): its layers must exist.
class GlyphWriteAccess {
public:
    virtual ~GlyphWriteAccess() = default;
    // Loads engine data that is still pending.
    virtual void loadPendingData() = 0;
};

// The index of a style table: the latest entry of each hash, and for each
// entry the previous one of the same hash (-1 ends the chain).
struct StyleIndex {
    QHash<uint, int> first;
    QVector<int> next;
};

class ShapesPropsCounter : public Visitor {
public:
    ShapesPropsCounter() : Visitor(1) {}

    void visit(const bxObject& object) override;

    // Index of the value in its table, appended when new; colours are
    // compared after conversion to RGB.
    int internPen(const QPen& pen);
    int internBrush(const QBrush& brush);
    int internColor(const QColor& color);

    const QList<QPen>& pens() const { return m_pens; }
    const QList<QBrush>& brushes() const { return m_brushes; }
    const QList<QColor>& colors() const { return m_colors; }

    // Runs a counter over the object's tree and moves its tables into the
    // context, replacing the context's tables.
    static void count(StorageInfo& storage, const bxObject& object);

private:
    QList<QPen> m_pens;
    QList<QBrush> m_brushes;
    QList<QColor> m_colors;
    // Table indexes by a hash of the value's main fields, so interning stays
    // a lookup however many distinct values a package holds; values of one
    // hash are told apart by their own comparison.
    StyleIndex m_penIndex;
    StyleIndex m_brushIndex;
    StyleIndex m_colorIndex;
};

class CollectShapesData : public Visitor {
public:
    explicit CollectShapesData(QHash<quint64, bxObject>* target) : Visitor(1), m_target(target) {}

    void visit(const bxObject& object) override;

    // Runs over the object's tree with the context's identity map as target.
    static void collect(StorageInfo& storage, const bxObject& object);

private:
    void store(const bxObject& object);
    QHash<quint64, bxObject>* m_target;
};

// Visits each valid included shape and lets it walk its children unless
// skip or stop is set (composites' members are not ordinary children).
void walkIncludedShapes(Visitor& visitor, const QList<bxObject>& shapes);
