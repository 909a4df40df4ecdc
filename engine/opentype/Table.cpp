#include "engine/opentype/Table.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Stream.h"

namespace ot {

Table::Table(uint32_t t, FontFile* f) : TagObject(t), file(f) {}

Table::~Table() = default;

void Table::decodeFrom(const uint8_t* data, size_t size)
{
    // The bytes may live in held_; moving the vector keeps its buffer alive
    // while decode() refills held_ (the base keeps unknown tables there).
    std::vector<uint8_t> source = std::move(held_);
    held_.clear();
    try {
        ByteReader in(data, size);
        decode(in);
    } catch (...) {
        held_ = std::move(source);
        throw;
    }
    decoded_ = true;
    view_ = nullptr;
    viewSize_ = 0;
    length = static_cast<uint32_t>(size);
    state = kRead;
}

void Table::readBytes(const uint8_t* data, size_t size)
{
    decodeFrom(data, size);
}

void Table::read(Stream* in)
{
    if (in) {
        std::vector<uint8_t> data = in->readBytes(length);
        decodeFrom(data.data(), data.size());
        return;
    }
    if (view_) {
        decodeFrom(view_, viewSize_);
        return;
    }
    if (!file || !file->input())
        throw Exception(2);
    // A table the file knows by offset and length but holds no view of.
    Stream& s = *file->input();
    s.seekInput(offset);
    std::vector<uint8_t> data = s.readBytes(length);
    decodeFrom(data.data(), data.size());
}

void Table::write(Stream* out)
{
    Stream* target = out ? out : (file ? file->output() : nullptr);
    if (!target)
        throw Exception(6);
    std::vector<uint8_t> data = bytes();
    target->writeBytes(data.data(), data.size());
    if (decoded_)
        state = kWritten;
}

void Table::update()
{
    state = kUpdated;
}

bool Table::load()
{
    if (state == kUndecoded || state == kHeld) {
        read(nullptr);
        update();
    }
    return state == kRead || state == kUpdated || state == kWritten;
}

void Table::pad(Stream* out)
{
    Stream* target = out ? out : (file ? file->output() : nullptr);
    if (!target)
        throw Exception(6);
    padStreamTo4(*target);
}

std::vector<uint8_t> Table::bytes() const
{
    if (!decoded_ && view_)
        return std::vector<uint8_t>(view_, view_ + viewSize_);
    ByteWriter out;
    encode(out);
    return out.take();
}

void Table::holdBytes(std::vector<uint8_t> data)
{
    held_ = std::move(data);
    view_ = held_.data();
    viewSize_ = held_.size();
    length = static_cast<uint32_t>(held_.size());
    decoded_ = false;
    state = kHeld;
}

void Table::viewBytes(const uint8_t* data, size_t size)
{
    held_.clear();
    view_ = data;
    viewSize_ = size;
    length = static_cast<uint32_t>(size);
    decoded_ = false;
    state = kUndecoded;
}

void Table::decode(ByteReader& in)
{
    // Unknown tables keep their bytes and write them back unchanged.
    const uint8_t* p = in.bytes(in.remaining());
    held_.assign(p, p + in.size());
}

void Table::encode(ByteWriter& out) const
{
    out.raw(held_.data(), held_.size());
}

}  // namespace ot
