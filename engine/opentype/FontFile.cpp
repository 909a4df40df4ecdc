#include "engine/opentype/FontFile.h"

#include "engine/opentype/SfntDirectory.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/Checksum.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/TableRegistry.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/TagText.h"
#include "engine/opentype/tDsig.h"

#include <algorithm>

namespace ot {

namespace {

constexpr uint32_t kMaxTables = 256;
constexpr uint32_t kMaxFaces = 256;
constexpr size_t kHeaderSize = 12;
constexpr size_t kRecordSize = 16;
constexpr size_t kAdjustmentOffset = 8;  // of checkSumAdjustment inside 'head'

struct Record {
    uint32_t tag;
    uint32_t offset;
    uint32_t length;
};

bool knownSfntVersion(uint32_t v)
{
    return v == FontFile::kTrueTypeVersion || v == bigEndianTag("OTTO") || v == bigEndianTag("true");
}

}  // namespace

FontFile::FontFile() : data_(std::make_shared<std::vector<uint8_t>>()) {}

FontFile::FontFile(Stream& in, uint64_t directoryOffset) : input_(&in)
{
    in.seekInput(0);
    data_ = std::make_shared<std::vector<uint8_t>>(in.readBytes(0));
    load(directoryOffset);
}

FontFile::FontFile(std::vector<uint8_t> bytes, uint64_t directoryOffset)
    : data_(std::make_shared<std::vector<uint8_t>>(std::move(bytes)))
{
    load(directoryOffset);
}

FontFile::FontFile(std::shared_ptr<const std::vector<uint8_t>> bytes, uint64_t directoryOffset)
    : data_(std::move(bytes))
{
    load(directoryOffset);
}

FontFile::~FontFile() = default;

bool FontFile::isCff() const
{
    return sfntVersion_ == bigEndianTag("OTTO");
}

void FontFile::load(uint64_t directoryOffset)
{
    ByteReader file(data_->data(), data_->size());
    if (!file.contains(directoryOffset, kHeaderSize))
        throw Exception(error::kBadMagic);
    ByteReader dir = file.from(directoryOffset);
    uint32_t version = dir.u32();
    if (!knownSfntVersion(version))
        throw Exception(error::kBadMagic);
    uint32_t count = dir.u16();
    dir.skip(6);  // searchRange, entrySelector, rangeShift: derived, rewritten
    if (count == 0 || count > kMaxTables || !dir.contains(kHeaderSize, uint64_t(count) * kRecordSize))
        throw Exception(error::kBadTableCount);

    std::vector<Record> records;
    records.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Record r;
        r.tag = dir.tag();
        dir.u32();  // checksum: recomputed on writing
        r.offset = dir.u32();
        r.length = dir.u32();
        if (!file.contains(r.offset, r.length))
            throw Exception(error::kBadTableRecord);
        records.push_back(r);
    }
    std::vector<Record> byTag = records;
    std::sort(byTag.begin(), byTag.end(), [](const Record& a, const Record& b) { return tagLess(a.tag, b.tag); });
    for (size_t i = 1; i < byTag.size(); ++i)
        if (byTag[i].tag == byTag[i - 1].tag)
            throw Exception(error::kDuplicateTable);
    if (std::none_of(records.begin(), records.end(), [](const Record& r) { return r.tag == tags::head; }))
        throw Exception(error::kMissingTable);

    // Tables are laid out again in the order they had in the file.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.offset < b.offset; });
    sfntVersion_ = version;
    tables_.clear();
    order_.clear();
    for (const Record& r : records) {
        std::unique_ptr<Table> t = makeTable(r.tag, this);
        t->viewBytes(data_->data() + r.offset, r.length);
        t->offset = r.offset;
        order_.push_back(r.tag);
        tables_[r.tag] = std::move(t);
    }
}

Table* FontFile::table(uint32_t tag) const
{
    auto it = tables_.find(tag);
    return it == tables_.end() ? nullptr : it->second.get();
}

Table& FontFile::addTable(std::unique_ptr<Table> table)
{
    uint32_t tag = table->tag;
    table->file = this;
    if (std::find(order_.begin(), order_.end(), tag) == order_.end())
        order_.push_back(tag);
    std::unique_ptr<Table>& slot = tables_[tag];
    slot = std::move(table);
    return *slot;
}

Table& FontFile::addTableFromBytes(uint32_t tag, std::vector<uint8_t> bytes)
{
    std::unique_ptr<Table> t = makeTable(tag, this);
    t->holdBytes(std::move(bytes));
    return addTable(std::move(t));
}

bool FontFile::removeTable(uint32_t tag)
{
    if (!tables_.erase(tag))
        return false;
    order_.erase(std::remove(order_.begin(), order_.end(), tag), order_.end());
    return true;
}

void FontFile::addDsigSignature(const std::vector<uint8_t>& pkcs7)
{
    auto dsig = std::make_unique<tDsig>(this);
    dsig->addSignature(pkcs7);
    addTable(std::move(dsig));
}

std::vector<uint8_t> FontFile::assemble(bool& cancelled)
{
    cancelled = false;
    if (!table(tags::head))
        throw Exception(error::kMissingTable);

    const size_t count = order_.size();
    std::vector<std::vector<uint8_t>> bodies(count);
    for (size_t i = 0; i < count; ++i) {
        if (progress && progress(0, int(i))) {
            cancelled = true;
            return {};
        }
        bodies[i] = table(order_[i])->bytes();
        if (order_[i] == tags::head) {
            if (bodies[i].size() < kAdjustmentOffset + 4)
                throw Exception(error::kTruncated);
            std::fill_n(bodies[i].begin() + kAdjustmentOffset, 4, 0);
        }
        if (bodies[i].size() > 0xFFFFFFFFu)
            throw Exception(error::kMalformed);
    }

    std::vector<SfntDirectoryEntry> entries(count);
    uint64_t total = sfntDirectorySize(count);
    for (size_t i = 0; i < count; ++i) {
        entries[i] = {order_[i], tableChecksum(bodies[i].data(), bodies[i].size()), bodies[i].size()};
        total += (bodies[i].size() + 3) & ~uint64_t(3);
    }
    ByteWriter out;
    out.reserve(size_t(std::min<uint64_t>(total, 0xFFFFFFFFu)));
    const std::vector<uint32_t> offsets = writeSfntDirectory(out, sfntVersion_, entries);
    size_t headAt = 0;
    for (size_t i = 0; i < count; ++i) {
        if (order_[i] == tags::head)
            headAt = out.size();
        out.raw(bodies[i].data(), bodies[i].size());
        out.padTo4();
        Table* t = table(order_[i]);
        t->offset = uint32_t(offsets[i]);
        t->length = uint32_t(bodies[i].size());
        if (t->isDecoded())
            t->state = Table::kWritten;
    }
    uint32_t sum = tableChecksum(out.bytes().data(), out.size());
    out.patch32(headAt + kAdjustmentOffset, kChecksumMagic - sum);
    return out.take();
}

bool FontFile::writeToBytes(std::vector<uint8_t>& result)
{
    bool cancelled;
    std::vector<uint8_t> bytes = assemble(cancelled);
    if (cancelled)
        return false;
    result = std::move(bytes);
    return true;
}

bool FontFile::write(Stream& out)
{
    bool cancelled;
    std::vector<uint8_t> bytes = assemble(cancelled);
    if (cancelled)
        return false;
    out.writeBytes(bytes.data(), bytes.size());
    return true;
}

bool FontFile::write()
{
    if (!output_)
        throw Exception(6);
    return write(*output_);
}

bool FontFile::isCollection(const uint8_t* data, size_t size)
{
    return size >= 4 && data[0] == 't' && data[1] == 't' && data[2] == 'c' && data[3] == 'f';
}

std::vector<uint32_t> FontFile::collectionFaceOffsets(const uint8_t* data, size_t size)
{
    if (!isCollection(data, size))
        throw Exception(error::kBadMagic);
    ByteReader in(data, size);
    in.require(0, 12);
    in.skip(8);  // "ttcf", version
    uint32_t faces = in.u32();
    if (faces == 0 || faces > kMaxFaces || !in.contains(12, uint64_t(faces) * 4))
        throw Exception(error::kBadTableCount);
    std::vector<uint32_t> offsets(faces);
    for (uint32_t& offset : offsets) {
        offset = in.u32();
        if (!in.contains(offset, kHeaderSize))
            throw Exception(error::kBadTableRecord);
    }
    return offsets;
}

}  // namespace ot
