#include "engine/formats/postscript/psHintSets.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/formats/XmlEscape.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"

namespace ps {

std::vector<psHintSet> hintSets(const sx::Layer& layer)
{
    std::vector<psHintSet> sets(1);
    if (layer.hintsProgram.empty()) {
        for (size_t i = 0; i < layer.hints.size(); ++i)
            (layer.hints[i].horizontal ? sets[0].horizontal : sets[0].vertical).push_back(int(i));
        return sets;
    }
    for (const sx::HintCommand& c : layer.hintsProgram) {
        if (c.code == sx::HintCommand::Replace) {
            psHintSet set;
            set.nodeIndex = c.index;
            set.pointTag = c.pointName;
            set.subroutine = c.subrIndex;
            sets.push_back(std::move(set));
        } else if (c.code == sx::HintCommand::HintH || c.code == sx::HintCommand::HintV) {
            if (c.index < 0 || size_t(c.index) >= layer.hints.size())
                continue;
            psHintSet& set = sets.back();
            if (sets.size() == 1)
                // Before the first replace the command's code does not
                // matter: the hint goes by its own direction.
                (layer.hints[size_t(c.index)].horizontal ? set.horizontal : set.vertical).push_back(c.index);
            else
                (c.code == sx::HintCommand::HintH ? set.horizontal : set.vertical).push_back(c.index);
        }
    }
    return sets;
}

void psBuilder::buildHintSet(const sx::Layer& layer, const std::vector<int>& horizontal,
                             const std::vector<int>& vertical, bool shift)
{
    segments_.clear();
    commands_.clear();
    hStems_.clear();
    vStems_.clear();
    if (!hints_)
        return;
    sx::Matrix m;
    sx::Matrix::product(layer.matrix, m, matrix_);
    for (const auto& [indices, list] : {std::make_pair(&horizontal, &hStems_), std::make_pair(&vertical, &vStems_)})
        for (int i : *indices)
            if (i >= 0 && size_t(i) < layer.hints.size()) {
                const sx::Hint h = layer.hints[size_t(i)].transformed(m);
                list->push_back(psStem{h.v, h.dv, h.name});
            }
    sortStems();
    double left = 0;
    if (shift) {
        const sx::Rect box = layer.boundingBox(sx::GlyphsR(), matrix_, false);
        left = box.empty || box.isInverted() ? 0.0 : box.xMin;
    }
    writeType1Stems(left);
    commands_.push_back(psCommand{{}, op::kReturn});
}

void psBuilder::buildAllHintsSet(const sx::Layer& layer, bool shift)
{
    std::vector<int> horizontal, vertical;
    for (size_t i = 0; i < layer.hints.size(); ++i)
        (layer.hints[i].horizontal ? horizontal : vertical).push_back(int(i));
    buildHintSet(layer, horizontal, vertical, shift);
}

namespace {

// An integer without a decimal point, else "%f" without trailing zeros.
std::string formatNumber(double v)
{
    char text[64];
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
        return text;
    }
    std::snprintf(text, sizeof text, "%f", v);
    std::string s = text;
    // "%f" follows the C locale's decimal point; the attribute always uses '.'.
    for (char& ch : s)
        if (ch == ',')
            ch = '.';
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

std::string psBuilder::hintSetXml(const std::string& pointTag) const
{
    std::ostringstream out;
    out << "    <hintset pointTag=\"" << xml::escapeValue(pointTag) << "\">\n";
    for (const psCommand& c : commands_) {
        const char* element = c.op == op::kHstem    ? "hstem"
                              : c.op == op::kVstem  ? "vstem"
                              : c.op == op::kHstem3 ? "hstem3"
                              : c.op == op::kVstem3 ? "vstem3"
                                                    : nullptr;
        if (!element)
            continue;
        out << "      <" << element;
        if (c.op == op::kHstem3 || c.op == op::kVstem3) {
            out << " stem3List=\"";
            for (size_t i = 0; i < c.operands.size(); ++i)
                out << (i ? "," : "") << formatNumber(c.operands[i]);
            out << "\"";
        } else if (c.operands.size() >= 2) {
            out << " pos=\"" << formatNumber(c.operands[0]) << "\" width=\"" << formatNumber(c.operands[1]) << "\"";
        }
        out << " />\n";
    }
    out << "    </hintset>\n";
    return out.str();
}

} // namespace ps
