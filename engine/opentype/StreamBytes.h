#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ot {

class Stream;

// Bulk byte moves over an ot::Stream, for the container and the table
// readers that decode from memory. Like the stream's own operations they
// throw ot::Exception 2 (input) or 6 (output) when the stream is absent or
// fails.

// Moves the input to an absolute position.
void seekInput(Stream& stream, uint64_t position);
// Moves the output to an absolute position.
void seekOutput(Stream& stream, uint64_t position);

// Reads `length` bytes from the input's position, or everything to its end
// when length is 0; fewer bytes than asked for throws 2.
std::vector<uint8_t> readStreamBytes(Stream& stream, uint64_t length);
void writeStreamBytes(Stream& stream, const uint8_t* data, size_t size);

}  // namespace ot
