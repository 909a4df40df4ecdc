#pragma once

// The properties processor of a glyph (kind 213, "PropProcessorGlyph"): it collects the
// expression-bound properties the glyph hands out.

#include "model/core/PropertiesProcessor.h"

class GlyphPropertiesProcessorImpl : public OwnedPropertiesProcessorImpl {
public:
    static constexpr int Kind = 213;
    static ObjectImpl* create() { return new GlyphPropertiesProcessorImpl; }

    int type() const override { return Kind; }
};
