#pragma once

// The properties processor of a layer (kind 212, "PropProcessorLayer"): it
// collects the layer's own expression-bound properties and those of its
// elements. An element's properties are filed under the element data's name
// as prefix ("S" when the data has no name), so "S.top" names the property
// top of an unnamed element, and are mapped into layer coordinates by the
// element's transform. The layer's anchors join by their position property.

#include "model/core/PropertiesProcessor.h"

class LayerPropertiesProcessorImpl : public OwnedPropertiesProcessorImpl {
public:
    static constexpr int Kind = 212;
    static ObjectImpl* create() { return new LayerPropertiesProcessorImpl; }

    int type() const override { return Kind; }
    void gatherProperties() override;
    // Moves the anchors whose position expression gave a new value.
    void afterProcess() override;
};
