#pragma once

#include <exception>
#include <string>

namespace io {

// The failure of a font import before any reader runs: 1001 when the path
// names neither a base name nor an extension it can read, 1002 when it
// names no folder and no readable file.
class Exception : public std::exception {
public:
    static constexpr int kNoName = 1001;
    static constexpr int kUnreadable = 1002;

    Exception(int code, const std::string& path)
        : code(code), message_("Error: cannot import " + path + " (" + std::to_string(code) + ")")
    {
    }
    const char* what() const noexcept override { return message_.c_str(); }

    int code;

private:
    std::string message_;
};

}  // namespace io
