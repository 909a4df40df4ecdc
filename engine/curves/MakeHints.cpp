#include "engine/curves/MakeHints.h"

#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/outline/Layer.h"

namespace sx {

namespace {

GlyphAutohinterFactory& registeredFactory()
{
    // The system's own stem autohinter unless another one is registered.
    static GlyphAutohinterFactory factory = [](const T1AutohintOptions& options, Transfer& output) {
        return std::unique_ptr<GlyphAutohinter>(new AutohintGlyphBraxel(options, &output));
    };
    return factory;
}

} // namespace

void setGlyphAutohinterFactory(GlyphAutohinterFactory factory)
{
    registeredFactory() = std::move(factory);
}

const GlyphAutohinterFactory& glyphAutohinterFactory()
{
    return registeredFactory();
}

void MakeHints::addHint(double position, double width, bool horizontal)
{
    if (layer_)
        layer_->hints.emplace_back(position, width, horizontal);
}

void MakeHints::addHintCommand(int command, int value)
{
    if (layer_)
        layer_->hintsProgram.emplace_back(command, value, -1);
}

bool MakeHints::run(const Font* font, Layer* layer, const T1AutohintOptions& options,
                    const GlyphAutohinterFactory& makeAutohinter)
{
    if (!layer || !makeAutohinter)
        return false;
    MakeHints output(layer);
    std::unique_ptr<GlyphAutohinter> autohinter = makeAutohinter(options, output);
    if (!autohinter)
        return false;
    if (layer->hints.empty()) {
        if (font)
            font->hinting.applyTransfer(*autohinter);
        layer->applyTransfer(*autohinter);
        autohinter->autohint(true, true);
        return true;
    }
    if (autohinter->hasOverlappingHints(*layer)) {
        layer->hintsProgram.clear();
        layer->hints.clear();
        AddReplaceCommand rewrite(layer);
        autohinter->addReplaceCommands(rewrite);
    }
    return false;
}

} // namespace sx
