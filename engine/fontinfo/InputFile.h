#pragma once

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

// File streams on UTF-8 paths and the line reader of the engine's text data
// files.
namespace sx {

// Opens a file stream for reading on a UTF-8 path, with the given mode
// flags added to input (binary or text as the caller asks). On failure the
// stream is left in the fail state; on success its state is clear.
void openInputFile(std::ifstream& stream, const std::string& utf8Path, std::ios::openmode mode);
// The same for writing (output added to the mode).
void openOutputFile(std::ofstream& stream, const std::string& utf8Path, std::ios::openmode mode);
// The same with the mode exactly as given.
void openFile(std::fstream& stream, const std::string& utf8Path, std::ios::openmode mode);

// Reads one line into out and returns its length; 0 once the stream has
// ended or failed. A NUL, CR or LF ends the line, and every CR or LF right
// after it is consumed too, so empty lines are skipped and CR LF files read
// like LF files. A line longer than maxLength is cut to maxLength in out
// (the rest is consumed); the result is then the full length, so callers
// that refuse long lines compare it with their limit.
int32_t readLine(std::istream& in, std::string& out,
                 size_t maxLength = std::numeric_limits<size_t>::max());

}  // namespace sx
