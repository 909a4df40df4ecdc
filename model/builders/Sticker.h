#pragma once

// bxSticker: a note placed in a glyph layer (kind 49, a kind without a
// name): a text in a rectangle with arrows, each a curve given by its end
// point and two control points. A sticker is the content of shape data of
// the sticker kind; the shape that shows that data is its owner shape.
//
// None of the operations sends a change notification. A null or released
// handle answers empty values and ignores setters.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

// One arrow: the point it points at and the two control points of the curve
// that leads there.
struct StickerArrow {
    QPointF end;
    QPointF bcp1;
    QPointF bcp2;
};

class StickerImpl : public ObjectImpl {
public:
    static constexpr int Kind = 49;

    explicit StickerImpl(const QString& text = QString()) : text(text) {}

    // The factory's sticker: empty text.
    static ObjectImpl* create() { return new StickerImpl; }

    int type() const override { return Kind; }
    // Same text, rectangle and arrows; no owner shape.
    bxObject clone() override;
    // The sticker comparison: rectangles (relative 1e-12), texts, and the
    // arrow maps key by key (coordinates within 1e-12).
    bool isEqual(const bxObject& other) const override;

    // The shape that shows the sticker; weak, the shape holds the sticker
    // through its data.
    bxObject ownerShape;
    QString text;
    QRectF textRect{180, 180, 100, 100};
    QMap<int, StickerArrow> arrows;
};

class bxSticker : public bxObject {
public:
    // A null handle.
    bxSticker() = default;
    bxSticker(const bxSticker& other) = default;
    // A handle to the object when it is a sticker; null otherwise.
    explicit bxSticker(const bxObject& object);
    bxSticker& operator=(const bxSticker& other) = default;

    // A new sticker with the text, the rectangle (180, 180, 100, 100), no
    // arrows and no owner shape.
    static bxSticker create(const QString& text);

    StickerImpl* stickerImpl() const;

    QString text() const;
    void setText(const QString& text);
    QRectF textRect() const;
    void setTextRect(const QRectF& rect);
    // The owner shape; null until a shape takes the sticker.
    bxObject shape() const;
    void setShape(const bxObject& shape);
    // The text rectangle; the arrows do not enlarge it.
    QRectF boundingBox() const;
    // Moves the text rectangle; the arrows stay.
    void move(const QPointF& offset);
    // The rectangle becomes the bounding rectangle of its image; every arrow
    // point is mapped.
    void transform(const QTransform& t);
    QMap<int, StickerArrow> arrows() const;
    void setArrows(const QMap<int, StickerArrow>& arrows);
};
