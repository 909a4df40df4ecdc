#include "engine/opentype/MaxContext.h"

#include <algorithm>

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/Exception.h"

namespace ot {

namespace {

// Offsets may point many records at one big rule set, so a small table can
// ask for billions of reads: the walk stops after this many records, which
// real fonts stay far below.
constexpr uint32_t kRecordBudget = 1u << 20;
// A table with more damaged parts than this is not walked further.
constexpr int kDamageLimit = 64;

struct Budget {
    uint32_t left = kRecordBudget;
    // False once spent: the walk keeps what it found so far.
    bool spend()
    {
        if (left == 0)
            return false;
        --left;
        return true;
    }
};

// The largest glyph count of the rules under a rule-set offset array at
// `at` of the subtable: each rule starts with its glyph count (input, with
// the first glyph), chaining rules with backtrack, input and lookahead.
uint32_t ruleSets(const ByteReader& subtable, uint64_t at, bool chaining, Budget& budget)
{
    ByteReader in = subtable.from(at);
    const uint16_t count = in.u16();
    uint32_t best = 0;
    for (uint16_t i = 0; i < count; ++i) {
        if (!budget.spend())
            return best;
        const uint16_t setOffset = in.u16();
        if (!setOffset)
            continue;
        ByteReader set = subtable.from(setOffset);
        const uint16_t rules = set.u16();
        for (uint16_t r = 0; r < rules; ++r) {
            if (!budget.spend())
                return best;
            const uint16_t ruleOffset = set.u16();
            ByteReader rule = subtable.from(uint64_t(setOffset) + ruleOffset);
            if (!chaining) {
                best = std::max<uint32_t>(best, rule.u16());
                continue;
            }
            const uint16_t backtrack = rule.u16();
            rule.skip(uint64_t(backtrack) * 2);
            const uint16_t input = rule.u16();
            rule.skip(input ? uint64_t(input - 1) * 2 : 0);
            const uint16_t lookahead = rule.u16();
            best = std::max<uint32_t>(best, uint32_t(input) + lookahead);
        }
    }
    return best;
}

uint32_t contextual(const ByteReader& subtable, bool chaining, Budget& budget)
{
    ByteReader in = subtable;
    const uint16_t format = in.u16();
    if (format == 1)
        return ruleSets(subtable, 4, chaining, budget);
    if (format == 2)
        return ruleSets(subtable, chaining ? 10 : 6, chaining, budget);
    if (format != 3)
        return 0;
    if (!chaining) {
        const uint16_t glyphs = in.u16();
        return glyphs;
    }
    const uint16_t backtrack = in.u16();
    in.skip(uint64_t(backtrack) * 2);
    const uint16_t input = in.u16();
    in.skip(uint64_t(input) * 2);
    return uint32_t(input) + in.u16();
}

uint32_t ligatures(const ByteReader& subtable, Budget& budget)
{
    ByteReader in = subtable;
    if (in.u16() != 1)
        return 0;
    in.u16();  // coverage
    const uint16_t sets = in.u16();
    uint32_t best = 0;
    for (uint16_t i = 0; i < sets; ++i) {
        if (!budget.spend())
            return best;
        const uint16_t setOffset = in.u16();
        ByteReader set = subtable.from(setOffset);
        const uint16_t count = set.u16();
        for (uint16_t l = 0; l < count; ++l) {
            if (!budget.spend())
                return best;
            ByteReader ligature = subtable.from(uint64_t(setOffset) + set.u16());
            ligature.u16();  // the ligature glyph
            best = std::max<uint32_t>(best, ligature.u16());
        }
    }
    return best;
}

uint32_t subtableContext(const ByteReader& subtable, uint16_t type, bool gsub, int depth, Budget& budget)
{
    const uint16_t extension = gsub ? 7 : 9;
    if (type == extension) {
        if (depth > 0)
            return 0;  // an extension of an extension is not allowed
        ByteReader in = subtable;
        if (in.u16() != 1)
            return 0;
        const uint16_t inner = in.u16();
        return subtableContext(subtable.from(in.u32()), inner, gsub, depth + 1, budget);
    }
    if (gsub) {
        switch (type) {
        case 1: case 2: case 3: return 1;
        case 4: return ligatures(subtable, budget);
        case 5: return contextual(subtable, false, budget);
        case 6: return contextual(subtable, true, budget);
        case 8: {
            ByteReader in = subtable;
            if (in.u16() != 1)
                return 0;
            in.u16();
            const uint16_t backtrack = in.u16();
            in.skip(uint64_t(backtrack) * 2);
            return 1u + in.u16();
        }
        default: return 0;
        }
    }
    switch (type) {
    case 1: return 1;
    case 2: case 3: case 4: case 5: case 6: return 2;
    case 7: return contextual(subtable, false, budget);
    case 8: return contextual(subtable, true, budget);
    default: return 0;
    }
}

}  // namespace

uint16_t layoutMaxContext(const uint8_t* data, size_t size, bool gsub)
{
    uint32_t best = 0;
    Budget budget;
    try {
        ByteReader table(data, size);
        table.seek(8);
        const uint16_t lookupListOffset = table.u16();
        const ByteReader list = table.from(lookupListOffset);
        ByteReader in = list;
        const uint16_t lookups = in.u16();
        int damaged = 0;
        for (uint16_t i = 0; i < lookups && budget.left && damaged <= kDamageLimit; ++i) {
            const uint16_t lookupOffset = in.u16();
            try {
                const ByteReader lookup = list.from(lookupOffset);
                ByteReader header = lookup;
                const uint16_t type = header.u16();
                header.u16();  // flags
                const uint16_t subtables = header.u16();
                for (uint16_t s = 0; s < subtables && budget.spend(); ++s) {
                    try {
                        best = std::max(best, subtableContext(lookup.from(header.u16()), type, gsub, 0, budget));
                    } catch (const Exception&) {
                        // A damaged subtable adds nothing; the others still count.
                        if (++damaged > kDamageLimit)
                            break;
                    }
                }
            } catch (const Exception&) {
                ++damaged;
            }
        }
    } catch (const Exception&) {
    }
    return uint16_t(std::min<uint32_t>(best, 0xFFFF));
}

}  // namespace ot
