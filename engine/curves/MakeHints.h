#pragma once
// Making a layer's stem hints with a glyph autohinter, and the transfers
// through which the autohinter writes hints and hint commands into a layer.

#include <functional>
#include <memory>

#include "engine/curves/Transfer.h"

namespace sx {

class Font;
struct Layer;
struct T1AutohintOptions;

// What hint making needs of a stem autohinter. It is a transfer: the font's
// hinting values and then the layer's outline are walked into it, and it
// writes its hints and replacement commands to the output transfer it was
// made with.
class GlyphAutohinter : public Transfer {
public:
    // Finds the stems of the outline walked in, in the directions enabled,
    // and sends the hints and their replacement commands to the output.
    virtual void autohint(bool horizontal, bool vertical) = 0;
    // Reads the layer (outline, hints, hint program); true when its hints
    // overlap, so that hint replacement applies.
    virtual bool hasOverlappingHints(const Layer& layer) = 0;
    // Sends the hints of the layer read last and their replacement
    // commands to the target.
    virtual void addReplaceCommands(Transfer& target) = 0;
};

// Makes an autohinter with the options that writes into the output.
using GlyphAutohinterFactory =
    std::function<std::unique_ptr<GlyphAutohinter>(const T1AutohintOptions& options, Transfer& output)>;

// The autohinter hint making uses when none is given: the own stem
// autohinter (AutohintGlyphBraxel) unless another one is registered.
void setGlyphAutohinterFactory(GlyphAutohinterFactory factory);
const GlyphAutohinterFactory& glyphAutohinterFactory();

// A transfer that appends the hints and hint commands it receives to a
// layer (nothing without one); every other operation does nothing.
class MakeHints : public Transfer {
public:
    explicit MakeHints(Layer* layer) : layer_(layer) {}

    // A hint (position, width, direction) with no name and no linked nodes.
    void addHint(double position, double width, bool horizontal) override;
    // A command (code, index) outside any sub-routine, without a point name.
    void addHintCommand(int command, int value) override;

    // Makes hints for a layer without hints (after the font's hinting
    // values when a font is given) and answers true. A layer that has hints
    // keeps them, unless they overlap: then its hints and program are
    // rewritten with replacement commands; the answer is false. False
    // without a layer or an autohinter.
    static bool run(const Font* font, Layer* layer, const T1AutohintOptions& options,
                    const GlyphAutohinterFactory& makeAutohinter = glyphAutohinterFactory());

private:
    Layer* layer_;
};

// The transfer the autohinter rewrites a layer's hints through when it adds
// replacement commands; it appends like MakeHints.
class AddReplaceCommand : public MakeHints {
public:
    using MakeHints::MakeHints;
};

// The transfer through which an autohinting run of one layer stores its
// hints and commands; it appends like MakeHints.
class AppendHintsToLayer : public MakeHints {
public:
    using MakeHints::MakeHints;
};

} // namespace sx
