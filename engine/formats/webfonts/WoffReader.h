#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace woff {

// True when the data starts with the WOFF signature "wOFF".
bool isWoff(const uint8_t* data, size_t size);

// Unpacks a WOFF 1.0 file into the sfnt it wraps: every table's offset and
// compressed length inside the file, its compressed length at most its
// original length, the sfnt the tables make at most totalSfntSize and at
// most 256 MiB, each zlib stream inflated into exactly its original length.
// Throws ot::Exception on any violation or a stream that does not inflate.
std::vector<uint8_t> decode(const uint8_t* data, size_t size);

}  // namespace woff
