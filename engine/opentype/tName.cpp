#include "engine/opentype/tName.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/NameText.h"
#include "engine/opentype/TableTags.h"

#include <algorithm>
#include <tuple>

namespace ot {

namespace {

enum Platform { kUnicode = 0, kMac = 1, kWindows = 3 };

bool isUtf16(int32_t platform)
{
    return platform == kUnicode || platform == kWindows;
}

std::string decodeText(int32_t platform, uint16_t encoding, const uint8_t* p, size_t n)
{
    if (isUtf16(platform))
        return utf16BEToUtf8(p, n);
    if (platform == kMac && encoding == 0)
        return macRomanToUtf8(p, n);
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::vector<uint8_t> encodeText(int32_t platform, uint16_t encoding, const std::string& text)
{
    if (isUtf16(platform))
        return utf8ToUtf16BE(text);
    if (platform == kMac && encoding == 0)
        return utf8ToMacRoman(text);
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

tName::tName(FontFile* file) : Table(tags::name, file) {}

void tName::addRecord(NameRecord record)
{
    byNameId_.emplace(record.nameId, records_.size());
    records_.push_back(std::move(record));
}

void tName::clearRecords()
{
    records_.clear();
    byNameId_.clear();
    languageTags.clear();
}

std::string tName::find(uint16_t nameId) const
{
    const NameRecord* best = nullptr;
    int bestRank = 0;
    auto range = byNameId_.equal_range(nameId);
    for (auto it = range.first; it != range.second; ++it) {
        const NameRecord& r = records_[it->second];
        int platformRank = r.platformId == kWindows && (r.encodingId == 1 || r.encodingId == 10) ? 3
                           : r.platformId == kUnicode                                          ? 2
                           : r.platformId == kMac && r.encodingId == 0                         ? 1
                                                                                               : 0;
        if (platformRank == 0)
            continue;
        // English (US on Windows) before the localised records of a platform.
        const bool english = r.platformId == kUnicode || (r.platformId == kWindows && r.languageId == 0x409) ||
                             (r.platformId == kMac && r.languageId == 0);
        const int rank = 2 * platformRank + (english ? 1 : 0);
        if (rank > bestRank) {
            best = &r;
            bestRank = rank;
        }
    }
    return best ? best->text : std::string();
}

void tName::decode(ByteReader& in)
{
    clearRecords();
    uint16_t format = in.u16();
    if (format > 1)
        throw Exception(error::kUnsupported);
    uint16_t count = in.u16();
    uint16_t storageOffset = in.u16();
    in.require(6, uint64_t(count) * 12);
    if (storageOffset > in.size())
        throw Exception(error::kMalformed);
    ByteReader storage = in.from(storageOffset);

    struct Raw {
        uint16_t platform, encoding, language, nameId, length, offset;
    };
    std::vector<Raw> raws(count);
    for (Raw& r : raws) {
        r.platform = in.u16();
        r.encoding = in.u16();
        r.language = in.u16();
        r.nameId = in.u16();
        r.length = in.u16();
        r.offset = in.u16();
        if (!storage.contains(r.offset, r.length))
            throw Exception(error::kMalformed);
    }
    if (format == 1) {
        uint16_t tagCount = in.u16();
        in.require(in.position(), uint64_t(tagCount) * 4);
        for (uint16_t i = 0; i < tagCount; ++i) {
            uint16_t length = in.u16();
            uint16_t offset = in.u16();
            if (!storage.contains(offset, length))
                throw Exception(error::kMalformed);
            languageTags.push_back(utf16BEToUtf8(storage.data() + offset, length));
        }
    }
    records_.reserve(count);
    for (const Raw& r : raws) {
        NameRecord rec;
        rec.platformId = r.platform;
        rec.encodingId = r.encoding;
        rec.languageId = r.language;
        rec.nameId = r.nameId;
        rec.text = decodeText(r.platform, r.encoding, storage.data() + r.offset, r.length);
        addRecord(std::move(rec));
    }
}

void tName::encode(ByteWriter& out) const
{
    // Records sorted by platform, encoding, language and name ID, as the
    // format requires; equal strings share their storage.
    std::vector<size_t> order(records_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const NameRecord& x = records_[a];
        const NameRecord& y = records_[b];
        return std::tie(x.platformId, x.encodingId, x.languageId, x.nameId) <
               std::tie(y.platformId, y.encodingId, y.languageId, y.nameId);
    });

    std::vector<uint8_t> storage;
    std::map<std::vector<uint8_t>, uint16_t> placed;
    auto place = [&](std::vector<uint8_t> bytes) -> std::pair<uint16_t, uint16_t> {
        if (bytes.size() > 0xFFFF)
            bytes.resize(0xFFFE);
        uint16_t length = uint16_t(bytes.size());
        auto it = placed.find(bytes);
        if (it != placed.end())
            return {length, it->second};
        if (storage.size() + bytes.size() > 0xFFFF)
            throw Exception(error::kMalformed);
        uint16_t offset = uint16_t(storage.size());
        storage.insert(storage.end(), bytes.begin(), bytes.end());
        placed.emplace(std::move(bytes), offset);
        return {length, offset};
    };

    const bool format1 = !languageTags.empty();
    const size_t headerSize = 6 + 12 * order.size() + (format1 ? 2 + 4 * languageTags.size() : 0);
    if (headerSize > 0xFFFF)
        throw Exception(error::kMalformed);
    out.u16(format1 ? 1 : 0);
    out.u16(uint16_t(order.size()));
    out.u16(uint16_t(headerSize));
    for (size_t i : order) {
        const NameRecord& r = records_[i];
        auto [length, offset] = place(encodeText(r.platformId, r.encodingId, r.text));
        out.u16(uint16_t(r.platformId));
        out.u16(r.encodingId);
        out.u16(r.languageId);
        out.u16(r.nameId);
        out.u16(length);
        out.u16(offset);
    }
    if (format1) {
        out.u16(uint16_t(languageTags.size()));
        for (const std::string& tag : languageTags) {
            auto [length, offset] = place(utf8ToUtf16BE(tag));
            out.u16(length);
            out.u16(offset);
        }
    }
    out.raw(storage.data(), storage.size());
}

}  // namespace ot
