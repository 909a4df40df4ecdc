#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace svg {

enum SvgParserExceptionCode : int32_t {
    InvalidValue = 3,     // a malformed value: a transform, a size, an unknown colour
    MisplacedElement = 4, // a gradient stop outside a gradient
};

// The failure of an SVG reader, identified by its code.
class SvgParserException : public std::exception {
public:
    explicit SvgParserException(int32_t code) : code_(code), message_("SVG error " + std::to_string(code)) {}
    int32_t code() const noexcept { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int32_t code_;
    std::string message_;
};

} // namespace svg
