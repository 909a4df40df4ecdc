#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sx {

// What the first bytes of a file say it holds.
enum class FileKind { Unknown, Sfnt, Collection, Woff, Woff2, Eot, Zip };

// Sniffs the magic numbers: 0x00010000, "true", "OTTO" (sfnt), "ttcf",
// "wOFF", "wOF2", "PK\3\4", and the EOT magic at offset 34.
FileKind sniffFileKind(const uint8_t* data, size_t size);

// The kind an extension promises (lower case, with its dot); Unknown for
// extensions that promise none of these kinds.
FileKind kindOfExtension(const std::string& extension);

// "OpenType", "TrueType collection", "WOFF", "WOFF2", "EOT", "ZIP".
const char* fileKindName(FileKind kind);

}  // namespace sx
