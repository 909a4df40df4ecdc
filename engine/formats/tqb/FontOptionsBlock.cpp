#include "engine/formats/tqb/FontRecords.h"

#include "engine/curves/Numerics.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/font/Style.h"

#include <functional>
#include <vector>

namespace tqb {

namespace {

constexpr uint8_t kEnd = 100;
constexpr double kRatioScale = 10000.0;

// One key of the options block: how its member becomes a number and back.
struct OptionKey {
    uint8_t key;
    std::function<int32_t(const sx::FontOptions&)> get;
    std::function<void(sx::FontOptions&, int32_t)> set;
};

OptionKey integer(uint8_t key, int32_t sx::FontOptions::*member)
{
    return {key, [member](const sx::FontOptions& o) { return o.*member; },
            [member](sx::FontOptions& o, int32_t v) { o.*member = v; }};
}

template <typename Record, typename Field>
OptionKey field(uint8_t key, Record sx::FontOptions::*record, Field Record::*member)
{
    return {key, [record, member](const sx::FontOptions& o) { return int32_t((o.*record).*member); },
            [record, member](sx::FontOptions& o, int32_t v) {
                if constexpr (std::is_same_v<Field, bool>)
                    (o.*record).*member = v != 0;
                else
                    (o.*record).*member = Field(v);
            }};
}

OptionKey ratio(uint8_t key, double sx::T1AutohintOptions::*member)
{
    return {key, [member](const sx::FontOptions& o) { return sx::roundHalfAway(o.t1Autohint.*member * kRatioScale); },
            [member](sx::FontOptions& o, int32_t v) { o.t1Autohint.*member = v / kRatioScale; }};
}

OptionKey coordinate(uint8_t key, sx::Point sx::FontOptions::*point, bool y)
{
    return {key,
            [point, y](const sx::FontOptions& o) { return truncated(y ? (o.*point).y : (o.*point).x); },
            [point, y](sx::FontOptions& o, int32_t v) { (y ? (o.*point).y : (o.*point).x) = int16_t(v); }};
}

// The ttAutohint switches in bits 8 to 13, the kerning expansion switches
// in bits 0 to 5 and 12.
OptionKey autohintFlags()
{
    return {20, [](const sx::FontOptions& o) { return int32_t(o.ttAutohint.packFlags() << 8); },
            [](sx::FontOptions& o, int32_t v) { o.ttAutohint.unpackFlags(uint32_t(v) >> 8 & 0x3f); }};
}

OptionKey kerningFlags()
{
    using E = sx::ExpandKerningOptions;
    static const std::pair<bool E::*, int> bits[] = {
        {&E::limitAction, 0}, {&E::limitCodepage, 1}, {&E::limitCmap10, 2}, {&E::limitFontWindow, 3},
        {&E::limitCount, 4},  {&E::keep, 5},          {&E::applyToAssistance, 12},
    };
    return {48,
            [](const sx::FontOptions& o) {
                int32_t v = 0;
                for (const auto& [member, bit] : bits)
                    if (o.expandKerning.*member)
                        v |= 1 << bit;
                return v;
            },
            [](sx::FontOptions& o, int32_t v) {
                for (const auto& [member, bit] : bits)
                    o.expandKerning.*member = (v >> bit & 1) != 0;
            }};
}

// The keys in the order the writer emits them.
const std::vector<OptionKey>& optionKeys()
{
    using O = sx::FontOptions;
    using T1 = sx::T1AutohintOptions;
    using OT = sx::OTExportOptions;
    using T1E = sx::T1ExportOptions;
    using M = sx::AutoMetricsOptions;
    static const std::vector<OptionKey> keys = {
        integer(1, &O::fitAscender), integer(2, &O::fitDescender),
        field(3, &O::autoMetrics, &M::left), field(4, &O::autoMetrics, &M::right),
        field(5, &O::autoMetrics, &M::close),
        field(6, &O::t1Autohint, &T1::minHLen), field(7, &O::t1Autohint, &T1::minVLen),
        field(8, &O::t1Autohint, &T1::minHWidth), field(9, &O::t1Autohint, &T1::minVWidth),
        field(10, &O::t1Autohint, &T1::maxHWidth), field(11, &O::t1Autohint, &T1::maxVWidth),
        ratio(12, &T1::ratioH), ratio(13, &T1::ratioV),
        coordinate(14, &O::placeDuplicate, false), coordinate(114, &O::placeDuplicate, true),
        coordinate(15, &O::placePaste, false), coordinate(115, &O::placePaste, true),
        field(16, &O::otExport, &OT::fontNames), field(17, &O::otExport, &OT::cmap10),
        field(19, &O::otExport, &OT::headBBoxSavings),
        autohintFlags(),
        field(21, &O::otExport, &OT::writeHintedFont), field(22, &O::otExport, &OT::autohintGlyphs),
        field(23, &O::otExport, &OT::writeOriginalHinting),
        {24, [](const O& o) { return o.otExport.autohinterMode == 1 ? 1 : 0; },
         [](O& o, int32_t v) { o.otExport.autohinterMode = v != 0 ? 1 : 0; }},
        field(25, &O::otExport, &OT::applyBBoxSavings), field(26, &O::otExport, &OT::autoWinAscDesc),
        field(27, &O::otExport, &OT::addCharacters), field(28, &O::otExport, &OT::writeBitmaps),
        field(29, &O::otExport, &OT::copyHDMXData), field(30, &O::otExport, &OT::noReorder),
        field(44, &O::otExport, &OT::subrize), field(51, &O::otExport, &OT::decompose),
        field(32, &O::otExport, &OT::exportVOLT), field(33, &O::otExport, &OT::writeKernFeature),
        field(46, &O::otExport, &OT::writeKernTable), field(42, &O::otExport, &OT::writeGDEF),
        field(35, &O::t1Export, &T1E::PFM), field(36, &O::t1Export, &T1E::AFM),
        field(47, &O::t1Export, &T1E::fsType), field(37, &O::t1Export, &T1E::autohint),
        field(38, &O::t1Export, &T1E::unicode),
        field(39, &O::optimize, &sx::OptimizeOptions::align), field(40, &O::optimize, &sx::OptimizeOptions::reduce),
        field(41, &O::t1Export, &T1E::encoding),
        field(43, &O::t1Export, &T1E::useOS2), field(45, &O::t1Export, &T1E::sort),
        kerningFlags(),
        field(50, &O::expandKerning, &sx::ExpandKerningOptions::count),
        field(49, &O::expandKerning, &sx::ExpandKerningOptions::codepage),
    };
    return keys;
}

}  // namespace

bool encodeFontOptions(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.style)
        return false;
    for (const OptionKey& k : optionKeys()) {
        buffer.putByte(k.key);
        buffer.putNumber(k.get(writer.style->options));
    }
    buffer.putByte(kEnd);
    return true;
}

bool decodeFontOptions(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.style)
        return false;
    sx::FontOptions& options = parser.style->options;
    while (!buffer.atEnd()) {
        uint8_t key = buffer.getByte();
        if (key == kEnd)
            break;
        int32_t v = buffer.getNumber();
        if (!buffer.ok())
            return false;
        if (key == 18 || key == 31 || key == 34)
            continue;  // accepted and ignored
        const OptionKey* known = nullptr;
        for (const OptionKey& k : optionKeys())
            if (k.key == key)
                known = &k;
        if (!known)
            return true;  // a key not known: its number taken, reading stops
        known->set(options, v);
    }
    return buffer.ok();
}

}  // namespace tqb
