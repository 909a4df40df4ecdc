#pragma once

// The properties processor of a glyph (kind 213, "PropProcessorGlyph"): the
// middle link of the chain package -> glyph -> layer. It has no properties
// of its own to start with; it links the active layer's processor under
// itself, and its change test and unbinding reach the processors of every
// layer. The glyph holds the processor; the link back is weak.

#include "model/core/PropertiesProcessor.h"

class GlyphImpl;

class GlyphPropertiesProcessorImpl : public OwnedPropertiesProcessorImpl {
public:
    static constexpr int Kind = 213;
    static ObjectImpl* create() { return new GlyphPropertiesProcessorImpl; }
    explicit GlyphPropertiesProcessorImpl(GlyphImpl* glyph = nullptr);

    int type() const override { return Kind; }
    // Prepares the active layer's processor under this one, with the
    // layer's transform; gathers no entries of its own.
    void gatherProperties() override;
    // Collects the properties of layers with a pending change, then the
    // base refresh.
    void refreshEntries() override;
    // Any layer's processor has changes.
    bool hasChanges() const override;
    // The base unbinding, then every layer's processor.
    void unbindProperties() override;

    // Null without a live glyph.
    GlyphImpl* glyph() const;
};
