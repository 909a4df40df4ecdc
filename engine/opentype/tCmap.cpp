#include "engine/opentype/tCmap.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/TableTags.h"

#include <algorithm>
#include <tuple>

namespace ot {

namespace {

constexpr uint32_t kMaxCode = 0x10FFFF;
// Overlapping ranges are clipped, so one subtable maps each code at most
// once; this bounds the work of a whole table with many subtables.
constexpr uint64_t kMappingBudget = 4 * uint64_t(kMaxCode + 1);

class Budget {
public:
    void spend(uint64_t n)
    {
        used_ += n;
        if (used_ > kMappingBudget)
            throw Exception(error::kMalformed);
    }

private:
    uint64_t used_ = 0;
};

void readFormat0(ByteReader in, CmapSubtable& t)
{
    in.require(0, 6 + 256);
    in.skip(4);
    t.language = in.u16();
    for (uint32_t c = 0; c < 256; ++c)
        t.append(c, in.u8());
}

void readFormat6(ByteReader in, CmapSubtable& t)
{
    in.skip(4);
    t.language = in.u16();
    uint32_t first = in.u16();
    uint32_t count = in.u16();
    in.require(10, uint64_t(count) * 2);
    for (uint32_t i = 0; i < count && first + i <= 0xFFFF; ++i)
        t.append(first + i, in.u16());
}

// Format 4 offsets are checked against the whole rest of the table: the
// subtable's own 16-bit length is known to wrap in large real fonts.
void readFormat4(ByteReader in, CmapSubtable& t, Budget& budget)
{
    in.skip(4);
    t.language = in.u16();
    uint32_t segX2 = in.u16();
    if (segX2 == 0 || segX2 % 2)
        throw Exception(error::kMalformed);
    const uint32_t segs = segX2 / 2;
    in.require(14, 8 * uint64_t(segs) + 2);
    const uint64_t ends = 14, starts = 16 + segX2, deltas = 16 + 2 * uint64_t(segX2),
                   ranges = 16 + 3 * uint64_t(segX2);
    auto at = [&in](uint64_t pos) {
        in.seek(pos);
        return in.u16();
    };
    uint32_t nextFree = 0;
    for (uint32_t i = 0; i < segs; ++i) {
        uint32_t end = at(ends + 2 * i);
        uint32_t start = at(starts + 2 * i);
        uint16_t delta = at(deltas + 2 * i);
        uint64_t rangePos = ranges + 2 * i;
        uint16_t rangeOffset = at(rangePos);
        if (start > end || end < nextFree)
            continue;
        const uint32_t from = std::max(start, nextFree);
        budget.spend(end - from + 1);
        for (uint32_t c = from; c <= end; ++c) {
            uint32_t g;
            if (rangeOffset == 0) {
                g = (c + delta) & 0xFFFF;
            } else {
                uint64_t pos = rangePos + rangeOffset + 2 * uint64_t(c - start);
                if (!in.contains(pos, 2))
                    throw Exception(error::kMalformed);
                g = at(pos);
                if (g)
                    g = (g + delta) & 0xFFFF;
            }
            if (c != 0xFFFF)
                t.append(c, uint16_t(g));
        }
        nextFree = end + 1;
    }
}

// Each group becomes at most one range: the work and the memory follow the
// number of groups, not the number of codes they cover.
void readFormat12(ByteReader in, CmapSubtable& t)
{
    in.skip(4);
    uint32_t length = in.u32();
    t.language = in.u32();
    uint32_t groups = in.u32();
    if (16 + 12 * uint64_t(groups) > length)
        throw Exception(error::kMalformed);
    in.require(16, 12 * uint64_t(groups));
    uint64_t nextFree = 0;
    for (uint32_t i = 0; i < groups; ++i) {
        const uint32_t start = in.u32();
        const uint32_t end = std::min(in.u32(), kMaxCode);
        const uint32_t glyph = in.u32();
        if (start > end || end < nextFree)
            continue;
        // Overlapping groups are clipped: the earlier one keeps its codes.
        uint64_t from = std::max<uint64_t>(start, nextFree);
        nextFree = uint64_t(end) + 1;
        uint64_t firstGlyph = uint64_t(glyph) + (from - start);
        if (firstGlyph == 0) {  // glyph 0 is no mapping
            ++from;
            ++firstGlyph;
        }
        if (from > end || firstGlyph > 0xFFFF)
            continue;
        // Glyph ids end at 0xFFFF; the codes beyond stay unmapped.
        const uint64_t last = std::min<uint64_t>(end, from + (0xFFFF - firstGlyph));
        t.append(uint32_t(from), uint16_t(firstGlyph));
        t.ranges.back().end = uint32_t(last);
    }
}

bool isDecodedFormat(uint16_t format)
{
    return format == 0 || format == 4 || format == 6 || format == 12;
}

// The bytes of a subtable this reader does not decode, by the length field
// its format has; false for a format whose length cannot be told.
bool readRaw(ByteReader in, CmapSubtable& t)
{
    uint64_t length;
    switch (t.format) {
    case 2:
        in.skip(2);
        length = in.u16();
        break;
    case 8:
    case 10:
    case 13:
        in.skip(4);
        length = in.u32();
        break;
    case 14:
        in.skip(2);
        length = in.u32();
        break;
    default:
        return false;
    }
    in.seek(0);
    const uint8_t* p = in.bytes(length);
    t.raw.assign(p, p + length);
    return true;
}

void writeFormat0(ByteWriter& out, const CmapSubtable& t)
{
    out.u16(0);
    out.u16(262);
    out.u16(uint16_t(t.language));
    for (uint32_t c = 0; c < 256; ++c) {
        const uint16_t g = t.glyphFor(c);
        out.u8(g > 0xFF ? 0 : uint8_t(g));
    }
}

void writeFormat6(ByteWriter& out, const CmapSubtable& t)
{
    const bool any = !t.ranges.empty() && t.ranges.front().start <= 0xFFFF;
    uint32_t firstCode = any ? t.ranges.front().start : 0;
    uint32_t lastCode = firstCode;
    for (const CmapRange& r : t.ranges)
        if (r.start <= 0xFFFF)
            lastCode = std::min<uint32_t>(r.end, 0xFFFF);
    uint32_t count = any ? lastCode - firstCode + 1 : 0;
    out.u16(6);
    out.u16(uint16_t(10 + 2 * count));
    out.u16(uint16_t(t.language));
    out.u16(uint16_t(firstCode));
    out.u16(uint16_t(count));
    for (uint32_t i = 0; i < count; ++i)
        out.u16(t.glyphFor(firstCode + i));
}

struct Segment {
    uint32_t start, end;
    bool useDelta;
};

// Runs of consecutive codes; inside a run, pieces of at least four glyphs
// that also follow each other become delta segments, the rest go through the
// glyph id array.
std::vector<Segment> format4Segments(const std::vector<std::pair<uint32_t, uint16_t>>& bmp)
{
    std::vector<Segment> segs;
    size_t i = 0;
    while (i < bmp.size()) {
        size_t runEnd = i;
        while (runEnd + 1 < bmp.size() && bmp[runEnd + 1].first == bmp[runEnd].first + 1)
            ++runEnd;
        size_t p = i;
        while (p <= runEnd) {
            size_t q = p;
            while (q < runEnd && bmp[q + 1].second == bmp[q].second + 1)
                ++q;
            bool delta = q - p + 1 >= 4 || (p == i && q == runEnd);
            if (!delta && !segs.empty() && !segs.back().useDelta && segs.back().end + 1 == bmp[p].first)
                segs.back().end = bmp[q].first;
            else
                segs.push_back({bmp[p].first, bmp[q].first, delta});
            p = q + 1;
        }
        i = runEnd + 1;
    }
    segs.push_back({0xFFFF, 0xFFFF, true});
    return segs;
}

void writeFormat4(ByteWriter& out, const CmapSubtable& t)
{
    // Codes below 0xFFFF, which ends every format 4 subtable itself.
    std::vector<std::pair<uint32_t, uint16_t>> bmp;
    for (const CmapRange& r : t.ranges)
        for (uint32_t c = r.start; c <= r.end && c < 0xFFFF; ++c)
            bmp.emplace_back(c, uint16_t(r.glyph + (c - r.start)));
    std::vector<Segment> segs = format4Segments(bmp);
    const uint32_t n = uint32_t(segs.size());

    std::vector<uint16_t> rangeOffsets(n, 0), deltas(n, 0), glyphArray;
    for (uint32_t i = 0; i < n; ++i) {
        const Segment& s = segs[i];
        if (s.start == 0xFFFF) {
            deltas[i] = 1;
        } else if (s.useDelta) {
            deltas[i] = uint16_t(t.glyphFor(s.start) - s.start);
        } else {
            // Distance from this idRangeOffset entry to its first array slot.
            uint64_t offset = 2 * (uint64_t(n - i) + glyphArray.size());
            if (offset > 0xFFFF)
                throw Exception(error::kMalformed);
            rangeOffsets[i] = uint16_t(offset);
            for (uint32_t c = s.start; c <= s.end; ++c)
                glyphArray.push_back(t.glyphFor(c));
        }
    }
    uint64_t length = 16 + 8 * uint64_t(n) + 2 * uint64_t(glyphArray.size());
    if (length > 0xFFFF)
        throw Exception(error::kMalformed);
    uint16_t selector = 0;
    while ((2u << selector) <= n)
        ++selector;
    uint16_t searchRange = uint16_t(2u << selector);
    out.u16(4);
    out.u16(uint16_t(length));
    out.u16(uint16_t(t.language));
    out.u16(uint16_t(2 * n));
    out.u16(searchRange);
    out.u16(selector);
    out.u16(uint16_t(2 * n - searchRange));
    for (const Segment& s : segs)
        out.u16(uint16_t(s.end));
    out.u16(0);
    for (const Segment& s : segs)
        out.u16(uint16_t(s.start));
    for (uint16_t d : deltas)
        out.u16(d);
    for (uint16_t r : rangeOffsets)
        out.u16(r);
    for (uint16_t g : glyphArray)
        out.u16(g);
}

void writeFormat12(ByteWriter& out, const CmapSubtable& t)
{
    // The ranges are the groups: appending joined every run that continues.
    out.u16(12);
    out.u16(0);
    out.u32(uint32_t(16 + 12 * t.ranges.size()));
    out.u32(t.language);
    out.u32(uint32_t(t.ranges.size()));
    for (const CmapRange& r : t.ranges) {
        out.u32(r.start);
        out.u32(r.end);
        out.u32(r.glyph);
    }
}

}  // namespace

uint16_t CmapSubtable::glyphFor(uint32_t code) const
{
    auto it = std::upper_bound(ranges.begin(), ranges.end(), code,
                               [](uint32_t c, const CmapRange& r) { return c < r.start; });
    if (it == ranges.begin())
        return 0;
    --it;
    return code <= it->end ? uint16_t(it->glyph + (code - it->start)) : 0;
}

uint64_t CmapSubtable::codeCount() const
{
    uint64_t n = 0;
    for (const CmapRange& r : ranges)
        n += uint64_t(r.end) - r.start + 1;
    return n;
}

std::map<uint32_t, uint16_t> CmapSubtable::map() const
{
    std::map<uint32_t, uint16_t> out;
    for (const CmapRange& r : ranges)
        for (uint64_t c = r.start; c <= r.end; ++c)
            out.emplace_hint(out.end(), uint32_t(c), uint16_t(r.glyph + (c - r.start)));
    return out;
}

void CmapSubtable::setMap(const std::map<uint32_t, uint16_t>& map)
{
    ranges.clear();
    for (const auto& [code, glyph] : map)
        append(code, glyph);
}

void CmapSubtable::append(uint32_t code, uint16_t glyph)
{
    if (glyph == 0)
        return;
    if (!ranges.empty()) {
        CmapRange& last = ranges.back();
        if (uint64_t(last.end) + 1 == code && uint64_t(last.glyph) + (code - last.start) == glyph) {
            last.end = code;
            return;
        }
    }
    ranges.push_back({code, code, glyph});
}

tCmap::tCmap(FontFile* file) : Table(tags::cmap, file) {}

void tCmap::decode(ByteReader& in)
{
    subtables.clear();
    in.u16();  // version
    uint32_t count = in.u16();
    in.require(4, 8 * uint64_t(count));
    Budget budget;
    std::map<uint32_t, size_t> decodedAt;  // offset -> first subtable read there
    for (uint32_t i = 0; i < count; ++i) {
        in.seek(4 + 8 * uint64_t(i));
        CmapSubtable t;
        t.platformId = in.u16();
        t.encodingId = in.u16();
        uint32_t offset = in.u32();
        ByteReader sub = in.from(offset);
        t.format = sub.u16();
        sub.seek(0);
        auto seen = decodedAt.find(offset);
        if (seen != decodedAt.end()) {
            // Decoded once; the copy costs what the subtable's bytes do.
            t.language = subtables[seen->second].language;
            t.ranges = subtables[seen->second].ranges;
            t.raw = subtables[seen->second].raw;
        } else if (t.format == 0) {
            readFormat0(sub, t);
        } else if (t.format == 4) {
            readFormat4(sub, t, budget);
        } else if (t.format == 6) {
            readFormat6(sub, t);
        } else if (t.format == 12) {
            readFormat12(sub, t);
        } else if (!readRaw(sub, t)) {
            continue;
        }
        decodedAt.emplace(offset, subtables.size());
        subtables.push_back(std::move(t));
    }
}

const CmapSubtable* tCmap::unicodeSubtable() const
{
    auto rank = [](const CmapSubtable& t) {
        if ((t.platformId == 3 && t.encodingId == 10) || (t.platformId == 0 && (t.encodingId == 4 || t.encodingId == 6)))
            return 2;
        if ((t.platformId == 3 && t.encodingId == 1) || (t.platformId == 0 && t.encodingId <= 3))
            return 1;
        return 0;
    };
    const CmapSubtable* best = nullptr;
    for (const CmapSubtable& t : subtables)
        if (t.raw.empty() && rank(t) > 0 && (!best || rank(t) > rank(*best)))
            best = &t;
    return best;
}

std::map<uint32_t, uint16_t> tCmap::unicodeMap() const
{
    const CmapSubtable* best = unicodeSubtable();
    return best ? best->map() : std::map<uint32_t, uint16_t>();
}

void tCmap::setUnicodeMap(const std::map<uint32_t, uint16_t>& map)
{
    subtables.clear();
    std::map<uint32_t, uint16_t> bmp(map.begin(), map.lower_bound(0x10000));
    bool full = bmp.size() != map.size();
    auto add = [this](uint16_t platform, uint16_t encoding, uint16_t format, const std::map<uint32_t, uint16_t>& m) {
        CmapSubtable t;
        t.platformId = platform;
        t.encodingId = encoding;
        t.format = format;
        t.setMap(m);
        subtables.push_back(std::move(t));
    };
    add(0, 3, 4, bmp);
    if (full)
        add(0, 4, 12, map);
    add(3, 1, 4, bmp);
    if (full)
        add(3, 10, 12, map);
}

void tCmap::encode(ByteWriter& out) const
{
    std::vector<const CmapSubtable*> sorted;
    for (const CmapSubtable& t : subtables)
        if (!t.raw.empty() || isDecodedFormat(t.format))
            sorted.push_back(&t);
    std::stable_sort(sorted.begin(), sorted.end(), [](const CmapSubtable* a, const CmapSubtable* b) {
        return std::tie(a->platformId, a->encodingId, a->language) < std::tie(b->platformId, b->encodingId, b->language);
    });

    std::vector<std::vector<uint8_t>> bodies;
    std::vector<size_t> bodyOf;
    for (const CmapSubtable* t : sorted) {
        ByteWriter body;
        if (!t->raw.empty())
            body.raw(t->raw.data(), t->raw.size());
        else if (t->format == 0)
            writeFormat0(body, *t);
        else if (t->format == 4)
            writeFormat4(body, *t);
        else if (t->format == 6)
            writeFormat6(body, *t);
        else
            writeFormat12(body, *t);
        auto same = std::find(bodies.begin(), bodies.end(), body.bytes());
        bodyOf.push_back(size_t(same - bodies.begin()));
        if (same == bodies.end())
            bodies.push_back(body.take());
    }
    std::vector<uint64_t> offsets;
    uint64_t at = 4 + 8 * uint64_t(sorted.size());
    for (const auto& b : bodies) {
        offsets.push_back(at);
        at += b.size();
    }
    if (at > 0xFFFFFFFFu)
        throw Exception(error::kMalformed);
    out.u16(0);
    out.u16(uint16_t(sorted.size()));
    for (size_t i = 0; i < sorted.size(); ++i) {
        out.u16(sorted[i]->platformId);
        out.u16(sorted[i]->encodingId);
        out.u32(uint32_t(offsets[bodyOf[i]]));
    }
    for (const auto& b : bodies)
        out.raw(b.data(), b.size());
}

}  // namespace ot
