#include "engine/opentype/tPost.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/MacGlyphOrder.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tMaxp.h"

#include <algorithm>
#include <unordered_map>

namespace ot {

tPost::tPost(FontFile* file) : Table(tags::post, file) {}

void tPost::decode(ByteReader& in)
{
    glyphNames.clear();
    otherData_.clear();
    version = in.u32();
    italicAngle = in.i32();
    underlinePosition = in.i16();
    underlineThickness = in.i16();
    isFixedPitch = in.u32();
    minMemType42 = in.u32();
    maxMemType42 = in.u32();
    minMemType1 = in.u32();
    maxMemType1 = in.u32();
    if (version == kVersion1 || version == kVersion3)
        return;
    if (version != kVersion2) {
        size_t n = in.remaining();
        const uint8_t* rest = in.bytes(n);
        otherData_.assign(rest, rest + n);
        return;
    }

    int32_t expected = expectedGlyphs_;
    if (expected < 0 && file) {
        if (tMaxp* maxp = file->loaded<tMaxp>(tags::maxp))
            expected = maxp->numGlyphs;
    }
    uint16_t count = in.u16();
    if (expected >= 0 && count != expected)
        throw Exception(error::kMalformed);
    in.require(in.position(), uint64_t(count) * 2);
    std::vector<uint16_t> indexes(count);
    for (uint16_t& i : indexes)
        i = in.u16();

    std::vector<std::string> strings;
    while (in.remaining() > 0) {
        uint8_t length = in.u8();
        const uint8_t* p = in.bytes(length);
        strings.emplace_back(reinterpret_cast<const char*>(p), length);
    }
    glyphNames.reserve(count);
    for (uint16_t i : indexes) {
        if (i < kMacGlyphCount)
            glyphNames.emplace_back(macGlyphName(i));
        else if (i - kMacGlyphCount < strings.size())
            glyphNames.push_back(strings[i - kMacGlyphCount]);
        else
            throw Exception(error::kMalformed);
    }
}

void tPost::encode(ByteWriter& out) const
{
    out.u32(version);
    out.i32(italicAngle);
    out.i16(underlinePosition);
    out.i16(underlineThickness);
    out.u32(isFixedPitch);
    out.u32(minMemType42);
    out.u32(maxMemType42);
    out.u32(minMemType1);
    out.u32(maxMemType1);
    if (version != kVersion2) {
        if (version != kVersion1 && version != kVersion3)
            out.raw(otherData_.data(), otherData_.size());
        return;
    }
    if (glyphNames.size() > 0xFFFF)
        throw Exception(error::kMalformed);
    out.u16(uint16_t(glyphNames.size()));
    std::unordered_map<std::string, uint16_t> custom;
    std::vector<const std::string*> strings;
    for (const std::string& name : glyphNames) {
        int standard = macGlyphIndex(name);
        if (standard >= 0) {
            out.u16(uint16_t(standard));
            continue;
        }
        auto it = custom.find(name);
        if (it == custom.end()) {
            if (kMacGlyphCount + strings.size() > 0xFFFF)
                throw Exception(error::kMalformed);
            it = custom.emplace(name, uint16_t(kMacGlyphCount + strings.size())).first;
            strings.push_back(&it->first);
        }
        out.u16(it->second);
    }
    for (const std::string* s : strings) {
        size_t n = std::min<size_t>(s->size(), 255);  // a Pascal string holds at most 255 bytes
        out.u8(uint8_t(n));
        out.raw(reinterpret_cast<const uint8_t*>(s->data()), n);
    }
}

}  // namespace ot
