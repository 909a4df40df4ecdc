#include "engine/opentype/StreamBytes.h"

#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace ot {

namespace {

std::istream& goodInput(Stream& stream)
{
    std::istream* in = stream.input();
    if (!in || !in->good())
        throw Exception(Exception::kInput);
    return *in;
}

std::ostream& goodOutput(Stream& stream)
{
    std::ostream* out = stream.output();
    if (!out || !out->good())
        throw Exception(Exception::kOutput);
    return *out;
}

}  // namespace

void seekInput(Stream& stream, uint64_t position)
{
    std::istream* in = stream.input();
    if (!in)
        throw Exception(Exception::kInput);
    in->clear(in->rdstate() & ~std::ios::eofbit);
    if (!in->good() || !in->seekg(std::streamoff(position)))
        throw Exception(Exception::kInput);
}

void seekOutput(Stream& stream, uint64_t position)
{
    std::ostream& out = goodOutput(stream);
    if (!out.seekp(std::streamoff(position)))
        throw Exception(Exception::kOutput);
}

std::vector<uint8_t> readStreamBytes(Stream& stream, uint64_t length)
{
    std::istream& in = goodInput(stream);
    std::vector<uint8_t> bytes;
    if (length > 0) {
        // Grow while reading, so a length taken from a damaged file cannot
        // allocate more than the stream really holds.
        constexpr uint64_t kChunk = 1 << 20;
        while (bytes.size() < length) {
            size_t want = size_t(std::min<uint64_t>(kChunk, length - bytes.size()));
            size_t at = bytes.size();
            bytes.resize(at + want);
            in.read(reinterpret_cast<char*>(bytes.data() + at), std::streamsize(want));
            if (size_t(in.gcount()) != want)
                throw Exception(Exception::kInput);
        }
        return bytes;
    }
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    in.clear(in.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
    return bytes;
}

void writeStreamBytes(Stream& stream, const uint8_t* data, size_t size)
{
    std::ostream& out = goodOutput(stream);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out.good())
        throw Exception(Exception::kOutput);
}

}  // namespace ot
