#pragma once

#include <cstdint>
#include <vector>

namespace sx {

class FontImporter;

// Reads a plain sfnt font or a collection held in memory (a file, or what a
// web-font wrapper unpacked) into the job: every face of a collection, or
// only the job's faceIndex. False when no face could be read (each failure
// is logged); a collection is true when any face was read.
bool importSfntData(FontImporter& job, std::vector<uint8_t> bytes);

}  // namespace sx
