#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

// A master's location on the design axes, one value per axis.
using DesignPosition = std::vector<double>;

// A master of a design space. Copied field by field.
struct Master {
    std::string name;
    std::string weightName;
    std::string widthName;
    std::string slopeName;
    std::string otherName;
    std::string styleName;
    int32_t penColor = 1;
    DesignPosition position;
    double weightValue = -1.0;
    double widthValue = -1.0;

    Master() = default;
    explicit Master(const std::string& name_) : name(name_) {}
};

} // namespace sx
