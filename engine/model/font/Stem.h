#pragma once

#include <map>
#include <string>

namespace sx {

// A standard stem width with its TrueType program: pixel count (1 to 6) ->
// the size in pixels per em from which the stem is drawn that many pixels
// wide.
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

    // The size from which the stem is k + 1 pixels wide (k 0 to 5): the
    // program entry when there is one, else ceil(upm * factor / |width|)
    // with the factors 0, 1.5, 2.5, 3.5, 4.5, 5.5, held in 0..32767; 0 for
    // a zero width. So one pixel is always reached at size 0.
    int ppm(double upm, int k) const;
    // ppm for k = 0 to 5.
    void fillProgram(double upm, int out[6]) const;
    // Sets the entry for k + 1 pixels; with keepValues an existing entry
    // stays. Returns the entry.
    int setProgram(int k, int ppem, bool keepValues);
    // |value| rounded half away from zero.
    int roundedWidth() const;
};

} // namespace sx
