#include "model/builders/Sticker.h"

#include "model/core/Model.h"

#include <QtGlobal>

#include <cmath>

namespace {

const bool kRegistered = (bxModel::registerKind(StickerImpl::Kind, &StickerImpl::create), true);

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

// Relative comparison of one rectangle value; exact zeros must match.
bool fuzzyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return a == b;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

bxObject StickerImpl::clone()
{
    auto* copy = new StickerImpl(text);
    copy->textRect = textRect;
    copy->arrows = arrows;
    return bxObject(copy);
}

bool StickerImpl::isEqual(const bxObject& other) const
{
    const StickerImpl* o = bxSticker(other).stickerImpl();
    if (!o)
        return false;
    if (!fuzzyEqual(textRect.x(), o->textRect.x()) || !fuzzyEqual(textRect.y(), o->textRect.y())
        || !fuzzyEqual(textRect.width(), o->textRect.width())
        || !fuzzyEqual(textRect.height(), o->textRect.height()))
        return false;
    if (text != o->text || arrows.size() != o->arrows.size())
        return false;
    for (auto a = arrows.constBegin(), b = o->arrows.constBegin(); a != arrows.constEnd(); ++a, ++b) {
        if (a.key() != b.key() || !near(a->end, b->end) || !near(a->bcp1, b->bcp1) || !near(a->bcp2, b->bcp2))
            return false;
    }
    return true;
}

bxSticker::bxSticker(const bxObject& object)
    : bxObject(dynamic_cast<StickerImpl*>(object.impl()) ? object : bxObject())
{
}

bxSticker bxSticker::create(const QString& text)
{
    return bxSticker(bxObject(new StickerImpl(text)));
}

StickerImpl* bxSticker::stickerImpl() const
{
    return isNull() ? nullptr : static_cast<StickerImpl*>(impl());
}

QString bxSticker::text() const
{
    const StickerImpl* s = stickerImpl();
    return s ? s->text : QString();
}

void bxSticker::setText(const QString& text)
{
    if (StickerImpl* s = stickerImpl())
        s->text = text;
}

QRectF bxSticker::textRect() const
{
    const StickerImpl* s = stickerImpl();
    return s ? s->textRect : QRectF();
}

void bxSticker::setTextRect(const QRectF& rect)
{
    if (StickerImpl* s = stickerImpl())
        s->textRect = rect;
}

bxObject bxSticker::shape() const
{
    const StickerImpl* s = stickerImpl();
    return s && s->ownerShape.isValid() ? s->ownerShape : bxObject();
}

void bxSticker::setShape(const bxObject& shape)
{
    if (StickerImpl* s = stickerImpl()) {
        s->ownerShape = shape;
        s->ownerShape.setWeak(true);
    }
}

QRectF bxSticker::boundingBox() const
{
    return textRect();
}

void bxSticker::move(const QPointF& offset)
{
    if (StickerImpl* s = stickerImpl())
        s->textRect.translate(offset);
}

void bxSticker::transform(const QTransform& t)
{
    StickerImpl* s = stickerImpl();
    if (!s)
        return;
    s->textRect = t.mapRect(s->textRect);
    for (StickerArrow& arrow : s->arrows) {
        arrow.end = t.map(arrow.end);
        arrow.bcp1 = t.map(arrow.bcp1);
        arrow.bcp2 = t.map(arrow.bcp2);
    }
}

QMap<int, StickerArrow> bxSticker::arrows() const
{
    const StickerImpl* s = stickerImpl();
    return s ? s->arrows : QMap<int, StickerArrow>();
}

void bxSticker::setArrows(const QMap<int, StickerArrow>& arrows)
{
    if (StickerImpl* s = stickerImpl())
        s->arrows = arrows;
}
