#include "engine/opentype/tKern.h"

#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/KernClassSubtables.h"
#include "engine/opentype/TableTags.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace otl {

namespace {

// Whether a glyph of that name, or of the name cut at its last ".", again
// and again, has a Unicode value.
bool mapsToCharacter(const sx::Font& font, std::string name)
{
    while (!name.empty()) {
        const sx::Glyph* glyph = font.glyphByName(name);
        if (glyph && !glyph->unicodes.empty())
            return true;
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            return false;
        name.resize(dot);
    }
    return false;
}

}  // namespace

void limitKernPairs(std::vector<sx::PlainPair>& pairs, size_t maximum, const sx::Font* font, bool useScriptInfo)
{
    if (pairs.size() <= maximum)
        return;
    auto byMagnitude = [](const sx::PlainPair& a, const sx::PlainPair& b) {
        return std::fabs(a.value) > std::fabs(b.value);
    };
    if (!font || !useScriptInfo) {
        std::stable_sort(pairs.begin(), pairs.end(), byMagnitude);
    } else {
        std::unordered_map<uint32_t, bool> mapped;
        auto hasCharacter = [&](uint32_t id) {
            auto it = mapped.find(id);
            if (it == mapped.end())
                it = mapped.emplace(id, mapsToCharacter(*font, GlyphNameTable::nameOf(id))).first;
            return it->second;
        };
        std::vector<char> weight(pairs.size());
        for (size_t i = 0; i < pairs.size(); ++i)
            weight[i] = hasCharacter(pairs[i].left) && hasCharacter(pairs[i].right);
        std::vector<size_t> order(pairs.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Pairs of two characters first, each part by magnitude.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (weight[a] != weight[b])
                return weight[a] > weight[b];
            return byMagnitude(pairs[a], pairs[b]);
        });
        std::vector<sx::PlainPair> ranked;
        ranked.reserve(maximum);
        for (size_t i = 0; i < maximum; ++i)
            ranked.push_back(pairs[order[i]]);
        pairs.swap(ranked);
        return;
    }
    pairs.resize(maximum);
}

}  // namespace otl

namespace ot {

namespace {

constexpr size_t kOpenTypeHeader = 6;
constexpr size_t kAppleHeader = 8;
constexpr uint16_t kVerticalCoverage = 0x8000;
constexpr uint16_t kVariationCoverage = 0x2000;

// Half away from zero, clamped to the 16-bit range (counted in `clamped`).
int16_t roundedValue(double value, int& clamped)
{
    const double r = value > 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
    if (r > 32767 || r < -32768) {
        ++clamped;
        return r > 0 ? 32767 : -32768;
    }
    return static_cast<int16_t>(r);
}

void readFormat0(ByteReader& in, std::vector<otl::KernPair>& pairs)
{
    const uint16_t count = in.u16();
    in.skip(6);  // searchRange, entrySelector, rangeShift
    in.require(in.position(), uint64_t(count) * 6);
    pairs.reserve(pairs.size() + count);
    for (uint16_t i = 0; i < count; ++i) {
        otl::KernPair p;
        p.left = in.u16();
        p.right = in.u16();
        p.value = in.i16();
        pairs.push_back(p);
    }
}

}  // namespace

tKern::tKern(FontFile* file) : Table(tags::kern, file) {}

void tKern::setSource(sx::Font* font, const otl::GlyphIdMap* map)
{
    font_ = font;
    kerning_ = font ? &font->kerning : nullptr;
    map_ = map;
}

void tKern::applyToKerning(const otl::GlyphIdMap& map, sx::Kerning& target) const
{
    for (const otl::KernPair& p : pairs) {
        const uint32_t left = map.idOfIndex(p.left);
        const uint32_t right = map.idOfIndex(p.right);
        if (left && right)
            target.setPair(sx::KerningObject::glyph(left), sx::KerningObject::glyph(right), p.value, false);
    }
}

void tKern::decode(ByteReader& in)
{
    pairs.clear();
    if (in.size() >= 4 && in.u32() == kAppleVersion) {
        const uint32_t count = in.u32();
        readSubtables(in, count, true, true);
        return;
    }
    in.seek(0);
    const uint16_t version = in.u16();
    if (version == 1) {
        in.u16();
        readSubtables(in, in.u32(), true, false);
    } else {
        readSubtables(in, in.u16(), false, false);
    }
}

// Every subtable takes at least its header, so a damaged count ends at the
// end of the table.
void tKern::readSubtables(ByteReader& in, uint32_t count, bool appleHeaders, bool filterCoverage)
{
    const bool classes = kerning_ && map_;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t start = in.position();
        uint32_t length;
        uint16_t coverage;
        int format;
        size_t header;
        if (appleHeaders) {
            length = in.u32();
            coverage = in.u16();
            in.u16();  // tuple index
            format = coverage & 0xFF;
            header = kAppleHeader;
        } else {
            in.u16();  // version
            length = in.u16();
            coverage = in.u16();
            format = coverage >> 8;
            header = kOpenTypeHeader;
        }
        if (length < header)
            throw Exception(error::kMalformed);
        uint64_t end = uint64_t(start) + length;
        const bool used = !filterCoverage || !(coverage & (kVerticalCoverage | kVariationCoverage));
        if (used && format == 0) {
            if (appleHeaders) {
                ByteReader sub = in.sub(start, length);
                sub.seek(header);
                readFormat0(sub, pairs);
            } else {
                // Large subtables often carry their length modulo 2^16:
                // the pair count decides where they end.
                readFormat0(in, pairs);
                end = in.position();
            }
        } else if (used && classes && format == 2) {
            otl::KernTableFormat2Impl::read(in.sub(start, length), header, *kerning_, *map_);
        } else if (used && classes && format == 3) {
            ByteReader sub = in.sub(start, length);
            sub.seek(header);
            otl::KernTableFormat3Impl::read(sub, *kerning_, *map_);
        }
        in.seek(end);
    }
}

void tKern::encode(ByteWriter& out) const
{
    clampedValues = 0;
    droppedPairs = 0;
    out.u16(0);

    const sx::OTExportOptions* options = file ? file->exportOptions : nullptr;
    size_t maximum = kMaxPairsPerSubtable;
    if (options && options->kerningOptions.maxLegacyKernPairs > 0)
        maximum = std::min<size_t>(maximum, size_t(options->kerningOptions.maxLegacyKernPairs));

    std::vector<sx::PlainPair> flat;
    if (kerning_)
        kerning_->flattenPairs(flat);
    // A zero pair changes nothing in a flat table of glyph pairs.
    flat.erase(std::remove_if(flat.begin(), flat.end(), [](const sx::PlainPair& p) { return p.value == 0; }),
               flat.end());
    if (!map_)
        flat.clear();

    std::vector<otl::KernPair> sorted;
    sorted.reserve(flat.size());
    for (const sx::PlainPair& p : flat) {
        const auto left = map_->findIndex(p.left);
        const auto right = map_->findIndex(p.right);
        if (!left || !right) {
            ++droppedPairs;
            continue;
        }
        sorted.push_back({*left, *right, roundedValue(p.value, clampedValues)});
    }
    if (sorted.size() > maximum && options && options->kerningOptions.saveTheOnlySubtableInKernTable) {
        // Cut again on the mapped pairs, so that the dropped ones do not count.
        std::vector<sx::PlainPair> kept;
        for (const sx::PlainPair& p : flat)
            if (map_->hasId(p.left) && map_->hasId(p.right))
                kept.push_back(p);
        otl::limitKernPairs(kept, maximum, font_, options->kerningOptions.useScriptInfoForOneSubtableCutting);
        sorted.clear();
        int ignored = 0;
        for (const sx::PlainPair& p : kept)
            sorted.push_back({*map_->findIndex(p.left), *map_->findIndex(p.right), roundedValue(p.value, ignored)});
    }
    std::sort(sorted.begin(), sorted.end(), [](const otl::KernPair& a, const otl::KernPair& b) {
        return a.left != b.left ? a.left < b.left : a.right < b.right;
    });

    const size_t subtables = (sorted.size() + maximum - 1) / maximum;
    out.u16(static_cast<uint16_t>(std::min<size_t>(subtables, 0xFFFF)));
    for (size_t s = 0; s < subtables && s < 0xFFFF; ++s) {
        const size_t begin = s * maximum;
        const size_t n = std::min(maximum, sorted.size() - begin);
        out.u16(0);
        out.u16(static_cast<uint16_t>(14 + 6 * n));
        out.u16(0x0001);
        uint16_t power = 1, k = 0;
        while (power * 2u <= n) {
            power *= 2;
            ++k;
        }
        const uint16_t searchRange = static_cast<uint16_t>(6 * power);
        out.u16(static_cast<uint16_t>(n));
        out.u16(searchRange);
        out.u16(k);
        out.u16(static_cast<uint16_t>(6 * n - searchRange));
        for (size_t i = begin; i < begin + n; ++i) {
            out.u16(sorted[i].left);
            out.u16(sorted[i].right);
            out.i16(sorted[i].value);
        }
    }
}

}  // namespace ot
