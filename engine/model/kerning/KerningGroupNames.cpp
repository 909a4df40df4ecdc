#include "engine/model/kerning/KerningGroupNames.h"

#include <set>

#include "engine/formats/NamePrefix.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/KerningClassName.h"

namespace sx {

void parseKerningGroupName(const std::string& name, int32_t& mode, std::string& base)
{
    mode = 0;
    base.clear();
    static const std::string ufoPrefix = "public.kern";
    if (name.compare(0, ufoPrefix.size(), ufoPrefix) == 0) {
        const std::string rest = name.substr(ufoPrefix.size());
        if (rest.compare(0, 2, "1.") == 0) {
            mode = 1;
            base = rest.substr(2);
        } else if (rest.compare(0, 2, "2.") == 0) {
            mode = 2;
            base = rest.substr(2);
        } else {
            mode = 3;
        }
        return;
    }
    const std::size_t mmk = name.find("@MMK_");
    if (mmk != std::string::npos) {
        const std::size_t left = name.find("L_", mmk);
        const std::size_t right = name.find("R_", mmk);
        if (left != std::string::npos) {
            mode = 1;
            base = name.substr(left + 2);
        } else if (right != std::string::npos) {
            mode = 2;
            base = name.substr(right + 2);
        }
        return;
    }
    std::string rest;
    if (stripNamePrefix(name, "_KERN_", rest)) {
        const std::size_t first = rest.find("_1ST");
        const std::size_t second = rest.find("_2ND");
        if (rest.size() > 3 && first != std::string::npos) {
            mode = 1;
            base = rest.substr(0, first);
        } else if (rest.size() > 3 && second != std::string::npos) {
            mode = 2;
            base = rest.substr(0, second);
        } else {
            mode = 3;
            base = rest;
        }
    }
}

void makeSideGroupNames(const Kerning& kerning, std::map<std::string, std::string>& leftNames,
                        std::map<std::string, std::string>& rightNames)
{
    leftNames.clear();
    rightNames.clear();
    std::set<uint32_t> usedLeft, usedRight;
    for (const auto& entry : kerning.pairs()) {
        if (entry.first.left.isGroup())
            usedLeft.insert(entry.first.left.id);
        if (entry.first.right.isGroup())
            usedRight.insert(entry.first.right.id);
    }
    std::set<std::string> taken;
    for (const KerningGlyphGroup& group : kerning.groups().list()) {
        const bool onLeft = usedLeft.count(group.nameId) != 0;
        const bool onRight = usedRight.count(group.nameId) != 0;
        const bool getsLeft = onLeft || (!onRight && isLeftGroupMode(group.mode));
        const bool getsRight = onRight || (!onLeft && isRightGroupMode(group.mode));
        const std::string base = !group.keyGlyph.empty()
                                     ? group.keyGlyph
                                     : otl::representativeGlyphName(
                                           GlyphIdList(group.glyphs.ids().begin(), group.glyphs.ids().end()));
        if (getsLeft)
            leftNames[group.name()] = otl::composeGroupName(otl::UfoClassNaming, 1, base, &taken);
        if (getsRight)
            rightNames[group.name()] = otl::composeGroupName(otl::UfoClassNaming, 2, base, &taken);
    }
}

} // namespace sx
