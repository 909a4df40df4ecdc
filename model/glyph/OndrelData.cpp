#include "model/glyph/OndrelData.h"

#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "model/geometry/EngineMatrix.h"
#include "model/glyph/GlyphImpl.h"

#include <algorithm>

OndrelData::OndrelData(const bxGlyph& glyph)
    : m_glyph(glyph)
{
}

OndrelData::OndrelData(const OndrelData& other)
    : sx::GlyphData(other)
{
    status = sx::gdsOK;
    if (other.m_glyph.isValid())
        m_glyph = bxGlyph(other.m_glyph.clone());
}

OndrelData::~OndrelData()
{
    if (m_glyph.isValid())
        m_glyph.release();
    m_glyph.reset();
}

sx::Object* OndrelData::clone() const
{
    return new OndrelData(*this);
}

void OndrelData::updated()
{
    // A glyph without a body has no box; an all-zero box marked full would
    // pull every union it joins out to the origin.
    const QRectF body = m_glyph.isValid() ? m_glyph.bodyRect() : QRectF();
    if (body.isNull()) {
        m_bounds = sx::Rect();
        return;
    }
    m_bounds = sx::Rect(std::min(body.left(), body.right()), std::min(body.top(), body.bottom()),
                        std::max(body.left(), body.right()), std::max(body.top(), body.bottom()));
}

bool OndrelData::hasBody(bool prepareExport) const
{
    (void)prepareExport;
    return m_glyph.isValid() && m_glyph.hasBody();
}

sx::SarnixData* OndrelData::getSarnixData()
{
    if (!m_glyph.isValid())
        return nullptr;
    sx::Glyph* engineGlyph = m_glyph.sxGlyph(true);
    sx::SarnixData* data = engineGlyph ? engineGlyph->sarnixData() : nullptr;
    if (data)
        data->retain();
    return data;
}

sx::Rect OndrelData::glyphBounds(const sx::Matrix& m) const
{
    if (!m_glyph.isValid())
        return sx::Rect();
    const QRectF ink = m_glyph.inkBox(fromEngineMatrix(m));
    if (ink.isNull())
        return sx::Rect();
    return sx::Rect(ink.left(), ink.top(), ink.right(), ink.bottom());
}

bool OndrelData::setGlyph(sx::Glyph* glyph)
{
    m_glyph = glyphForSxGlyph(glyph, nullptr);
    status = sx::gdsOK;
    return true;
}

OndrelData* attachOndrelData(sx::Glyph* glyph, sx::FontFace* package)
{
    if (!glyph)
        return nullptr;
    if (auto* present = dynamic_cast<OndrelData*>(glyph->data(sx::dtOndrel)))
        return present;
    bxGlyph held = glyphForSxGlyph(glyph, package);
    held.setSxPackage(package);
    auto* data = new OndrelData(held);
    glyph->setData(data);
    return data;
}
