// Keeping a glyph and its engine glyph in step: the lazy load of the layers
// from the engine outline data, the write back, and the change hook that
// drops engine outline data the layers no longer match.

#include "model/glyph/GlyphImpl.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/SarnixData.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"
#include "model/contour/Contour.h"
#include "model/core/Visitor.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTypes.h"
#include "model/workspace/Preferences.h"

#include <QSet>

void GlyphImpl::loadPendingSxData()
{
    if (!m_sxDataPending)
        return;
    // Cleared first: the steps below ask the glyph for its layers.
    m_sxDataPending = false;
    if (m_sxGlyph) {
        if (const sx::SarnixData* data = m_sxGlyph->sarnixData()) {
            assignSarnixData(data, true, true, true, true);
            if (m_layers.size() == 1 && !m_layers.first().hasAdvanceWidth())
                m_layers.first().setAdvanceWidth(m_advanceWidth);
            const sx::TrueTypeData* tt = m_sxGlyph->trueTypeData();
            if (tt && (!tt->points.empty() || !tt->instructions.empty())) {
                bxLayer active = activeLayer();
                active.setTtData(tt);
            }
        }
    }
    bindLayers();
}

void GlyphImpl::assignSarnixData(const sx::SarnixData* data, bool doGuides, bool doHints, bool doAnchors,
                                 bool doTTH)
{
    if (!data)
        return;
    clearLayers();
    bxLayer candidate;
    int colorIndex = 0;
    for (const sx::Layer& engineLayer : data->layers) {
        bxLayer layer = bxLayer::createFor(bxGlyph(this));
        m_layers.append(layer);
        layer.assignSxLayer(engineLayer, doGuides, doHints, doAnchors, true, doTTH);
        layer.setMark(mark);
        if (engineLayer.active)
            candidate = layer;
        if (layer.name().startsWith(QLatin1String("mask")))
            layer.setWireframeColor(bxPreferences::colorMaskLocal());
        else
            layer.setWireframeColorFromIndex(colorIndex++);
    }
    if (candidate.isNull()) {
        updateActiveLayer(true);
    } else if (candidate != m_activeLayer) {
        setActiveLayer(candidate);
        if (candidate.hasAdvanceWidth()) {
            m_advanceWidth = candidate.advanceWidth();
            if (m_sxGlyph)
                m_sxGlyph->width = m_advanceWidth;
        }
        m_inkBox = QRectF();
        for (const bxLayer& l : qAsConst(m_layers))
            bxLayer(l).resetInkBox();
    }
    dependenciesUnbound = true;
}

// Prepares the layers for the write in one walk: every contour whose nodes
// are still packed is unpacked, so that the write below sees every node, and
// every composite's content is rebuilt from its builder. Shape data shared by
// several elements is prepared once.
class GlyphImpl::StorePreparation : public Visitor {
public:
    void visit(const bxObject& object) override
    {
        if (object.type() == bxContour::kKind) {
            setSkip();
            bxContour contour(object);
            if (contour.hasPackedNodes()) {
                contour.unpackNodes();
                object.impl()->changed();
            }
        } else if (object.type() == kShapeDataKind) {
            if (m_prepared.contains(object.impl())) {
                setSkip();
                return;
            }
            m_prepared.insert(object.impl());
            m_held.append(object);
            const bxObject builder = bxShapeData(object).builder();
            if (builder.isValid())
                builder.impl()->update();
        }
    }

private:
    QSet<ObjectImpl*> m_prepared;
    // Keeps the prepared data alive, so that no address is seen twice.
    QList<bxObject> m_held;
};

void GlyphImpl::purgeEmptyShapes()
{
    for (bxLayer layer : m_layers) {
        if (!layer.isValid())
            continue;
        const QList<bxShape> shapes = layer.shapes();
        for (const bxShape& shape : shapes) {
            if (shape.isEmpty())
                layer.removeShape(shape, true);
        }
    }
}

void GlyphImpl::storeToSxGlyph(bool createData)
{
    StorePreparation preparation;
    bxGlyph(this).accept(preparation);
    purgeEmptyShapes();
    if (m_sxGlyph) {
        // Engine outline data still there would show the layers as they
        // were before: it is written again, not only when missing.
        if (sx::SarnixData* data = m_sxGlyph->sarnixData()) {
            data->layers.clear();
            fillSxData(data);
        } else if (createData) {
            auto* created = new sx::SarnixData;
            m_sxGlyph->setData(created);
            fillSxData(created);
        }
        // The metric expressions travel with the engine glyph like the note,
        // so that export and a later attach find them.
        auto& library = m_sxGlyph->notes;
        const auto put = [&library](const char* key, const QString& value) {
            if (value.isEmpty())
                library.erase(key);
            else
                library[key] = value.toStdString();
        };
        put("note", note);
        put("lsb", metricsLeft);
        put("rsb", metricsRight);
        put("advance", metricsWidth);
    }
    storePending = false;
    bindLayers();
}

sx::SarnixData* GlyphImpl::getFastSarnixData()
{
    auto* data = new sx::SarnixData;
    const bxLayer active = activeLayer();
    if (!active.isValid())
        return data;
    sx::Layer* body = nullptr;
    for (const bxShape& shape : active.shapes()) {
        const QTransform tx = shape.transform() * active.transform();
        for (const bxContour& contour : shape.getContours()) {
            if (!body) {
                body = &data->ensureLayer("Body");
                if (body->shapes.empty())
                    body->shapes.emplace_back();
            }
            sx::Contour& out = body->shapes.front().contours.emplace_back(!contour.closed());
            contour.convertToSxContour(out, tx);
            // Geometry only: no names, and of the flags the interpolation.
            out.name.clear();
            for (sx::Node& n : out.nodes) {
                n.name.clear();
                n.flags &= sx::Node::InterpolatedX | sx::Node::InterpolatedY;
            }
        }
    }
    return data;
}

bool GlyphImpl::syncSxData()
{
    if (m_sxDataPending)
        loadPendingSxData();
    else if (storePending)
        storeToSxGlyph(false);
    else
        return false;
    resetInkBox();
    return true;
}
