#pragma once

#include <map>
#include <string>

namespace sx {

// A standard stem width with its per-size program (pixel size -> value).
struct Stem {
    std::string name;
    double value = 0.0;
    std::map<int, int> program;

    Stem() = default;
    explicit Stem(double value_) : value(value_) {}
    Stem(const Stem&) = default;
    Stem& operator=(const Stem& other)
    {
        name = other.name;
        value = other.value;
        if (this != &other)
            program = other.program;
        return *this;
    }
};

} // namespace sx
