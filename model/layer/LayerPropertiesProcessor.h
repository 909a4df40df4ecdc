#pragma once

// The properties processor of a layer (kind 212, "PropProcessorLayer", made
// by the layer under the name "Layer_proc"): it collects the layer's own
// expression-bound properties (its "width", its guide lines' and anchors')
// and those of its elements, and after each evaluation moves the elements
// and anchors so that their pin points land where the expressions put them.
//
// Element properties are named by their element data: a name used once
// stays plain ("x"); one used by several elements is prefixed with the
// data's name ("A.x", "B.x", "S" standing for unnamed data); several
// elements of one group name are numbered ("S1.x", "S2.x"). They are mapped
// into layer coordinates by the element's transform.

#include "model/core/PropertiesProcessor.h"
#include "model/core/PinPoint.h"
#include "model/shape/Shape.h"

class LayerImpl;
class ShapeImpl;

class LayerPropertiesProcessorImpl : public OwnedPropertiesProcessorImpl {
public:
    static constexpr int Kind = 212;
    static ObjectImpl* create() { return new LayerPropertiesProcessorImpl; }

    int type() const override { return Kind; }
    void gatherProperties() override;
    // The element step, then the anchor step.
    void afterProcess() override;

private:
    // A cloud pin of an element that latch pins of later elements meet.
    struct LatchRecord {
        ShapeImpl* element;
        QString name;
        QPointF point;
    };

    // Elements that follow a live interpolation are interpolated again.
    void interpolate(const QList<bxShape>& shapes);
    // Moves the elements of the list (and of composites' members) so their
    // pins meet latch records or their evaluated positions. A list holding
    // an element flagged "ignore_props_processor" is left alone.
    void alignElements(const QList<bxShape>& shapes, int depth);
    // False when the element has no cloud latch pin.
    bool alignLatches(const bxShape& shape, QList<LatchRecord>& records);
    // Moves the element by the mean offset of its expression-bound pins,
    // per axis (an x-only expression moves it horizontally only).
    void alignToExpressions(const bxShape& shape);
    // The record of the pin's position follows the transform t.
    void recordMove(const bxPinPoint& pin, const QTransform& t);
    // Anchors move to their evaluated positions; differences of 1e-12 or
    // less and latch anchors do not move.
    void moveAnchors(const LayerImpl& layer);
};
