// Pair adjustments turned into the kerning of a font's masters: glyph pairs
// as glyph pairs, class pairs as pairs of kerning groups (found among the
// master's groups, or made).

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/BaseGlyphName.h"
#include "engine/opentype/PositioningSubtables.h"

namespace otl {

namespace {

const VariationContext* contextAt(const std::vector<const VariationContext*>& contexts, size_t i)
{
    return i < contexts.size() ? contexts[i] : nullptr;
}

// Not 0; a value that is not a number counts as not 0 (and the kerning
// then refuses it).
bool sets(double amount) { return !(amount == 0); }

// The kerning side of each class of a class definition in one target.
std::map<uint16_t, sx::KerningObject> sidesOf(const ClassDefinitionTable& classes, sx::Kerning& target,
                                              int32_t groupMode, std::set<std::string>& names)
{
    std::map<uint16_t, sx::KerningObject> sides;
    for (uint32_t k = 0; k < classes.classCount(); ++k) {
        const GlyphIdList& glyphs = classes.glyphsOf(uint16_t(k));
        if (glyphs.empty())
            continue;
        if (glyphs.size() == 1) {
            sides[uint16_t(k)] = sx::KerningObject::glyph(glyphs.front());
            continue;
        }
        GlyphIDsSet members;
        for (uint32_t g : glyphs)
            members.add(g);
        std::string name;
        if (!target.groups().findGroupWithGlyphs(members, groupMode, name)) {
            name = sx::uniqueGroupName(baseGlyphName(glyphs), names, false);
            const sx::KerningGlyphGroup* group = target.groups().addGroup(name, members, groupMode);
            if (!group)
                continue;
            names.insert(name);
        }
        sides[uint16_t(k)] = sx::KerningObject(sx::KerningObject::groupMode, name);
    }
    return sides;
}

} // namespace

bool LpPair::applyToKerning(const std::vector<sx::Kerning*>& targets, int mode,
                            const std::vector<const VariationContext*>& contexts) const
{
    if (mode == 1 || format2)
        applyClassesToKerning(targets, contexts);
    else
        applyPairsToKerning(targets, contexts);
    return true;
}

void LpPair::applyPairsToKerning(const std::vector<sx::Kerning*>& targets,
                                 const std::vector<const VariationContext*>& contexts) const
{
    LpPair copy(holder);
    const LpPair* source = this;
    if (!format1) {
        copy.assign(*this);
        copy.toFormat1();
        source = &copy;
    }
    if (!source->format1)
        return;
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (const GPosSpecificPair& p : source->format1->pairs) {
        if (!seen.emplace(p.glyph1, p.glyph2).second)
            continue;
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!targets[t])
                continue;
            const double amount = kerningValueOf(p.first, p.second, contextAt(contexts, t));
            if (sets(amount))
                targets[t]->setPair(sx::KerningObject::glyph(p.glyph1), sx::KerningObject::glyph(p.glyph2),
                                    amount, false);
        }
    }
}

void LpPair::applyClassesToKerning(const std::vector<sx::Kerning*>& targets,
                                   const std::vector<const VariationContext*>& contexts) const
{
    LpPair copy(holder);
    const LpPair* source = this;
    if (!format2) {
        copy.assign(*this);
        // Glyph pairs too varied for 16-bit classes stay glyph pairs.
        if (!copy.toFormat2()) {
            applyPairsToKerning(targets, contexts);
            return;
        }
        source = &copy;
    }
    const LpPairFormat2Impl& data = *source->format2;
    for (size_t t = 0; t < targets.size(); ++t) {
        sx::Kerning* target = targets[t];
        if (!target)
            continue;
        std::set<std::string> names;
        target->groups().collectNames(names);
        const auto lefts = sidesOf(data.classDef1, *target, sx::KernLeftGroupMode, names);
        const auto rights = sidesOf(data.classDef2, *target, sx::KernRightGroupMode, names);
        for (const GPosClassPair& p : data.pairs) {
            auto left = lefts.find(p.class1);
            auto right = rights.find(p.class2);
            if (left == lefts.end() || right == rights.end())
                continue;
            const double amount = kerningValueOf(p.first, p.second, contextAt(contexts, t));
            if (sets(amount))
                target->setPair(left->second, right->second, amount, false);
        }
    }
}

} // namespace otl
