#pragma once

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

namespace ot {

// The failure of an OpenType reader or writer, identified by a numeric
// code: 2 = the input stream is absent or failed, 6 = the output stream is
// absent or failed; the container and table readers add their own codes.
class Exception : public std::exception {
public:
    static constexpr int32_t kInput = 2;
    static constexpr int32_t kOutput = 6;

    explicit Exception(int32_t code);

    int32_t code() const noexcept { return code_; }
    // "Error (OT exception): " followed by the code.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int32_t code_;
    std::string message_;
};

// Writes the exception's text and a line end to the diagnostic output.
void reportException(const Exception& e, std::ostream& out);
void reportException(const Exception& e);

} // namespace ot
