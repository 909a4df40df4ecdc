// Layer order and clean-up of a glyph, and its walk through a transfer.

#include "engine/model/glyph/Glyph.h"

#include "engine/curves/Transfer.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

#include <algorithm>
#include <vector>

namespace sx {

void Glyph::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginGlyph(name, -1))
        return;
    if (!transfer.copyGlyph(*this)) {
        for (int32_t u : unicodes)
            transfer.addUnicode(static_cast<uint32_t>(u));
        for (const auto& tag : tags)
            transfer.addTag(tag.first, tag.second);
        for (const Component& c : components)
            transfer.addComponent(c.baseGlyph, c.matrix);
        for (const Caret& caret : carets)
            transfer.addCaret(caret, caret.name);
        if (const SarnixData* sarnix = sarnixData())
            sarnix->applyTransfer(transfer);
    }
    transfer.endGlyph();
}

void Glyph::arrangeLayers(bool activateLast)
{
    SarnixData* sarnix = sarnixData();
    if (!sarnix)
        return;
    LayerList& layers = sarnix->layers;
    LayerList arranged;
    LayerList image;
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        if (it->name == "img") {
            image.splice(image.end(), layers, it);
            if (activateLast)
                image.back().active = image.back().visible = false;
            break;
        }
    }
    LayerList services;
    for (auto it = layers.begin(); it != layers.end();) {
        auto next = std::next(it);
        if (it->service) {
            services.splice(services.end(), layers, it);
        } else {
            if (activateLast)
                it->active = false;
            arranged.splice(arranged.end(), layers, it);
        }
        it = next;
    }
    if (activateLast && !arranged.empty())
        arranged.back().active = true;
    LayerList trailing;
    while (!services.empty()) {
        auto service = services.begin();
        if (service->name.compare(0, 5, "mask.") == 0) {
            const std::string owner = service->name.substr(5);
            auto before = std::find_if(arranged.begin(), arranged.end(),
                                       [&](const Layer& l) { return !l.service && l.name == owner; });
            if (before == arranged.end())
                before = arranged.begin();
            arranged.splice(before, services, service);
        } else {
            trailing.splice(trailing.end(), services, service);
        }
    }
    arranged.splice(arranged.end(), trailing);
    if (!image.empty() && !image.front().shapes.empty())
        arranged.splice(arranged.end(), image);
    layers = std::move(arranged);
    sarnix->resetBbox();
}

bool Glyph::removeClosingDuplicates()
{
    SarnixData* data = sarnixData();
    return data && data->removeClosingDuplicates();
}

} // namespace sx
