#pragma once

// The properties processor of a layer (kind 212, "PropProcessorLayer"): it collects the
// expression-bound properties the layer hands out.

#include "model/core/PropertiesProcessor.h"

class LayerPropertiesProcessorImpl : public OwnedPropertiesProcessorImpl {
public:
    static constexpr int Kind = 212;
    static ObjectImpl* create() { return new LayerPropertiesProcessorImpl; }

    int type() const override { return Kind; }
};
