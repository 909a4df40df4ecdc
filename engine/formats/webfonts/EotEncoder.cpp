#include "engine/formats/webfonts/EotEncoder.h"

#include <memory>

#include "engine/formats/webfonts/MtxEncoder.h"
#include "engine/model/base/Utf.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"

namespace eot {

namespace {

constexpr uint8_t kDefaultCharset = 1;
constexpr int kRestrictedEmbedding = 1;
const uint16_t kEmbeddingBits[4] = {0x0000, 0x0002, 0x0004, 0x0008};

// Little-endian header fields.
class LeWriter {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    // A name as its 16-bit byte size and its UTF-16LE units.
    void name(const std::string& text)
    {
        std::vector<uint8_t> units;
        sx::toUtf16Bytes(units, text, false);
        if (units.size() > 0xFFFF)
            units.resize(0xFFFE);
        u16(uint16_t(units.size()));
        bytes.insert(bytes.end(), units.begin(), units.end());
    }
    std::vector<uint8_t> bytes;
};

uint32_t word(const std::bitset<128>& bits, int k)
{
    uint32_t w = 0;
    for (int i = 0; i < 32; ++i)
        w |= uint32_t(bits[32 * k + i]) << i;
    return w;
}

uint32_t word(const std::bitset<64>& bits, int k)
{
    uint32_t w = 0;
    for (int i = 0; i < 32; ++i)
        w |= uint32_t(bits[32 * k + i]) << i;
    return w;
}

}  // namespace

std::vector<uint8_t> encode(const std::vector<uint8_t>& sfnt, bool xorData, bool compress)
{
    const ot::tOS2* os2 = nullptr;
    const ot::tHead* head = nullptr;
    const ot::tName* names = nullptr;
    std::unique_ptr<ot::FontFile> font;
    try {
        font = std::make_unique<ot::FontFile>(sfnt);
        os2 = font->loaded<ot::tOS2>(ot::tags::OS_2);
        head = font->loaded<ot::tHead>(ot::tags::head);
        names = font->loaded<ot::tName>(ot::tags::name);
    } catch (const ot::Exception& e) {
        throw Exception(std::string("Could not write EOT file: ") + e.what());
    }
    if (!os2 || !head)
        throw Exception("Could not write EOT file: the font has no 'OS/2' or 'head' table");
    if (os2->embedding == kRestrictedEmbedding)
        throw Exception("EOT font does not allow embedding.");

    const std::vector<uint8_t> packed = compress ? mtx::compress(sfnt) : std::vector<uint8_t>();
    const std::vector<uint8_t>& data = compress ? packed : sfnt;

    LeWriter w;
    w.u32(0);  // EOTSize, set at the end
    w.u32(uint32_t(data.size()));
    w.u32(kVersion);
    w.u32((xorData ? kFlagXorEncrypted : 0) | (compress ? kFlagCompressed : 0));
    for (uint16_t v : os2->panose.values)
        w.u8(uint8_t(v));
    w.u8(kDefaultCharset);
    w.u8(os2->selection.italic ? 1 : 0);
    w.u32(os2->usWeightClass);
    w.u16(uint16_t(kEmbeddingBits[os2->embedding & 3] | (os2->noSubsetting ? 0x100 : 0) |
                   (os2->bitmapEmbeddingOnly ? 0x200 : 0)));
    w.u16(kMagic);
    for (int k = 0; k < 4; ++k)
        w.u32(word(os2->unicodeRanges, k));
    for (int k = 0; k < 2; ++k)
        w.u32(word(os2->codePageRanges, k));
    w.u32(head->checkSumAdjustment);
    for (int i = 0; i < 4; ++i)
        w.u32(0);  // reserved
    for (uint16_t nameId : {1, 2, 5, 4}) {
        w.u16(0);  // padding
        w.name(names ? names->find(nameId) : std::string());
    }
    w.u16(0);  // padding
    w.u16(0);  // empty root string: no site restriction

    w.bytes.reserve(w.bytes.size() + data.size());
    for (uint8_t b : data)
        w.u8(xorData ? uint8_t(b ^ kXorKey) : b);
    const uint32_t size = uint32_t(w.bytes.size());
    for (int i = 0; i < 4; ++i)
        w.bytes[i] = uint8_t(size >> (8 * i));
    return std::move(w.bytes);
}

}  // namespace eot
