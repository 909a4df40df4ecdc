#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace otl {

// A broken consistency rule of the layout model or of its binary reader and
// writer: a message and a number (the source line that found it).
class LayoutAssertException : public std::exception {
public:
    LayoutAssertException(std::string message, int32_t number)
        : message_(std::move(message)), number_(number)
    {
    }
    const char* what() const noexcept override { return message_.c_str(); }
    int32_t number() const noexcept { return number_; }

private:
    std::string message_;
    int32_t number_;
};

// Writes "Layout exception: ", the message, " --- ", the number and a line
// end to the engine's diagnostic stream.
void reportLayoutException(const LayoutAssertException& e);

// ot::Exception codes of the binary layout reader and writer.
namespace layout_error {
constexpr int32_t kNoSuchLookup = 21;   // a lookup position or id without a lookup
constexpr int32_t kUnknownFormat = 26;  // lookup type, subtable or extension format
constexpr int32_t kBadCount = 27;       // counts that disagree with a coverage
} // namespace layout_error

namespace ot_bin_layout {

// An offset of the layout table writer that does not fit 16 bits (code 1).
class SubtableOffsetException : public std::exception {
public:
    explicit SubtableOffsetException(int32_t code) : code_(code) {}
    int32_t code() const noexcept { return code_; }
    const char* what() const noexcept override { return "Layout offset does not fit 16 bits"; }

private:
    int32_t code_;
};

} // namespace ot_bin_layout
} // namespace otl
