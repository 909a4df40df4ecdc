#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ot {

class ByteReader;
class ByteWriter;
class Stream;

// 1 below 256, 2 below 65536, 3 below 16777216, else 4.
uint32_t cffOffSize(uint32_t value);

// A CFF INDEX: a counted array of variable-length byte strings. A read
// INDEX keeps its offsets 0-based (the first is 0); a built one keeps them
// as they will be written (the first is 1). Element access and writing
// work from the first offset, so both kinds answer the same elements.
class CffIndex {
public:
    std::vector<uint32_t> offsets; // count + 1 entries
    std::vector<uint8_t> data;     // the concatenated elements
    uint32_t dataStart = 0;        // input position of the element data

    // An empty INDEX ready to be built.
    CffIndex() { reset(0); }

    // Reads an INDEX at the reader's position. With withData the element
    // data is read too and the reader moves past it; without, the reader
    // stays at the data start (dataStart) and data stays empty. The offsets
    // must start at 1, never decrease and end within the bytes left. Throws
    // error::kCffOffSize for an offSize byte outside 1..4, error::kMalformed
    // for offsets that break those rules, and Exception::kInput when the
    // bytes end early.
    void read(ByteReader& in, bool withData);

    // Empties the INDEX for building, reserving data bytes; the first offset
    // is 1.
    void reset(uint32_t reserve);
    // Ends the current element; answers the data size.
    uint32_t closeElement();
    uint32_t appendString(const std::string& element);
    uint32_t appendBytes(const std::vector<uint8_t>& element);
    uint32_t appendBytes(const uint8_t* element, size_t size);

    uint32_t count() const { return offsets.empty() ? 0 : uint32_t(offsets.size() - 1); }
    // Start and end of element i within data; both 0 for an index beyond
    // the count. Always within data.
    uint32_t elementStart(uint32_t i) const;
    uint32_t elementEnd(uint32_t i) const;
    // Element i as bytes; empty when i is not below the count.
    std::string element(uint32_t i) const;

    // The count alone (0) without elements; else count, offSize, offsets
    // and data. Throws error::kCffIndexTooLarge beyond 65535 elements; the
    // stream form throws Exception::kOutput for a missing or failed stream.
    void write(ByteWriter& out) const;
    void write(Stream& out) const;
    // Bytes that write produces.
    uint32_t writtenSize() const;

private:
    uint32_t offsetSize() const;
    uint32_t relative(uint32_t i) const { return offsets[i] - offsets[0]; }
};

}  // namespace ot
