#include "engine/formats/postscript/psCharStrings.h"

#include <algorithm>

namespace ps {

void psCharStrings::addGlyph(const sx::Glyph& glyph, const sx::GlyphsR& glyphs)
{
    builder_.buildGlyph(glyph, glyphs);
    programs_.emplace_back();
    builder_.toCompact(programs_.back());

    const sx::Rect& box = builder_.box();
    if (box.empty || box.isInverted())
        return;
    if (fontBox_.empty || fontBox_.isInverted()) {
        fontBox_ = box;
        return;
    }
    fontBox_.xMin = std::min(fontBox_.xMin, box.xMin);
    fontBox_.yMin = std::min(fontBox_.yMin, box.yMin);
    fontBox_.xMax = std::max(fontBox_.xMax, box.xMax);
    fontBox_.yMax = std::max(fontBox_.yMax, box.yMax);
}

void psCharStrings::encodeAll()
{
    encoded_.clear();
    encoded_.reserve(programs_.size());
    for (const std::vector<uint8_t>& program : programs_) {
        builder_.fromCompact(program);
        CharStringEncoder encoder;
        encoder.reset(builder_.keepFractional());
        encoder.type2 = builder_.type2();
        builder_.writeCommands(encoder);
        encoded_.push_back(std::move(encoder));
    }
}

uint32_t psCharStrings::charStringsSize() const
{
    uint32_t total = 0;
    for (const CharStringEncoder& e : encoded_)
        total += uint32_t(e.bytes.size());
    return total;
}

uint32_t psCharStrings::subrsSize() const
{
    uint32_t total = 0;
    for (const auto& s : subrs_)
        total += uint32_t(s.size());
    return total;
}

} // namespace ps
