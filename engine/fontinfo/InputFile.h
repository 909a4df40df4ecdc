#pragma once

#include <fstream>
#include <string>

namespace sx {

// Opens a file stream for reading on a UTF-8 path, with the given mode
// flags added to input (binary or text as the caller asks). On failure the
// stream is left in the fail state; on success its state is clear.
void openInputFile(std::ifstream& stream, const std::string& utf8Path, std::ios::openmode mode);

}  // namespace sx
