#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ot {

class ByteWriter;

// One table of an sfnt file being laid out: its tag (as tagOf makes it),
// checksum and length. Offsets follow the order of the entries; the
// directory itself lists them sorted by tag.
struct SfntDirectoryEntry {
    uint32_t tag = 0;
    uint32_t checksum = 0;
    uint64_t length = 0;
};

// Bytes of the offset table and the table records.
size_t sfntDirectorySize(size_t tableCount);
// Writes the offset table and the records, the tables placed one after the
// other (each padded to 4 bytes) behind the directory; gives each entry's
// offset, in entry order. Throws ot::Exception when the file would pass 4 GiB.
std::vector<uint32_t> writeSfntDirectory(ByteWriter& out, uint32_t sfntVersion,
                                         const std::vector<SfntDirectoryEntry>& entries);

}  // namespace ot
