// The kerning record written as a kern feature in feature-file syntax,
// with one class definition per kerning group.

#include <map>
#include <ostream>
#include <set>

#include "engine/curves/Numerics.h"
#include "engine/model/kerning/FeaClasses.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/KerningClassName.h"
#include "engine/opentype/layout/LayoutFeaWriter.h"

namespace sx {

using otl::GlyphNameTable;

namespace {

void writeHeader(std::ostream& out)
{
    otl::ot_fea_layout::writeGeneratedHeader(out);
    out << "\n"
        << "# GPOS features: 1 (kern)\n"
        << "\n"
        << "languagesystem DFLT dflt;\n"
        << "\n";
}

// Chooses the class name of every non-empty group and collects the class
// definitions to write in classes' extra list. Returns group name id -> class name.
std::map<uint32_t, std::string> nameGroupClasses(const KerningGroups& groups, FeaClasses& fontClasses,
                                                 FeaClasses& classes, bool addClassesToFont)
{
    std::map<uint32_t, std::string> classNames;
    std::set<std::string> taken;
    fontClasses.collectNames(taken);
    for (const KerningGlyphGroup& group : groups.list()) {
        if (group.isEmpty())
            continue;
        const GlyphIdList members(group.glyphs.ids().begin(), group.glyphs.ids().end());
        std::string candidate = group.name();
        if (!otl::isValidFeaClassName("@" + candidate))
            candidate = !group.keyGlyph.empty() ? group.keyGlyph : otl::representativeGlyphName(members);
        if (candidate.empty())
            continue;  // members without names: no class can stand for them

        FeaClass* fontClass = fontClasses.mainClass(candidate);
        if (fontClass) {
            std::set<uint32_t> fontMembers;
            fontClass->glyphSet(fontMembers);
            if (fontMembers == group.glyphs.ids()) {
                classNames[group.nameId] = candidate;
                classes.findOrAddClass(candidate, members);
                continue;
            }
        }
        // A name already given to a different class is made unique, so that
        // two groups with the same key glyph never share one definition.
        FeaClass* written = classes.findClass(candidate);
        if (written && written->glyphs == members) {
            classNames[group.nameId] = candidate;
            continue;
        }
        if (fontClass || written || taken.count(candidate))
            candidate = uniqueGroupName(candidate, taken, false);
        classNames[group.nameId] = candidate;
        classes.findOrAddClass(candidate, members);
        if (addClassesToFont)
            fontClasses.findOrAddClass(candidate, members);
        taken.insert(candidate);
    }
    return classNames;
}

} // namespace

bool Kerning::writeKernFeature(const Kerning& kerning, std::ostream& out, FeaClasses& fontClasses,
                               bool writeHeaderLines, bool addClassesToFont)
{
    FeaClasses classes;
    const std::map<uint32_t, std::string> classNames =
        nameGroupClasses(kerning.groups(), fontClasses, classes, addClassesToFont);

    if (writeHeaderLines)
        writeHeader(out);
    out << "feature kern {\n"
        << "# GPOS feature: Kerning\n";
    for (const FeaClass& fc : classes.extraList())
        fc.writeDefinition(out);
    out << "\n";

    auto sideText = [&](const KerningObject& side, std::string& text) {
        if (side.isGroup()) {
            auto it = classNames.find(side.id);
            if (it == classNames.end())
                return false;  // an empty or missing group has no class
            text = it->second[0] == '@' ? it->second : "@" + it->second;
            return true;
        }
        const std::string& name = GlyphNameTable::nameOf(side.id);
        if (!otl::isValidFeaGlyphName(name))
            logStream() << "[Warning!] Incorrect fea-syntax of glyph name: " << name << "\n";
        if (name.empty())
            return false;  // nothing to name: the line would not parse
        text = otl::feaGlyphName(name);
        return true;
    };
    for (const auto& [key, value] : kerning.pairs()) {
        std::string left, right;
        if (!sideText(key.left, left) || !sideText(key.right, right))
            continue;
        // The feature syntax takes whole-number metrics only.
        out << "    pos " << left << ' ' << right << ' ' << roundHalfAway(value) << ";\n";
    }
    out << "} kern;\n"
        << "\n";
    return true;
}

} // namespace sx
