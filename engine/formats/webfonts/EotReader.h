#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eot {

// True when the data is long enough for an EOT header and carries the EOT
// magic number 0x504C at offset 34.
bool isEot(const uint8_t* data, size_t size);

// Unpacks an Embedded OpenType file (plain, XOR-obfuscated or compressed
// with MicroType Express, through the system's libeot) into the sfnt it
// wraps. The header's sizes are checked first: EOTSize at most the file,
// FontDataSize at most what follows the header; the unpacked font may not
// exceed 256 MiB. libeot runs in a child process with a time and memory
// limit, so a file that crashes or hangs it fails here like any other
// damaged file. Throws ot::Exception when the file does not decode.
std::vector<uint8_t> decode(const uint8_t* data, size_t size);

}  // namespace eot
