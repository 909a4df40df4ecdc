#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/model/base/LeanString.h"

namespace sx {

// One command of a layer's TrueType hint program.
struct HintCommand {
    static constexpr int32_t None = 0;
    static constexpr int32_t HintH = 1;
    static constexpr int32_t HintV = 2;
    static constexpr int32_t Replace = 3;

    int32_t code = None;
    // The hint index for HintH and HintV, the node index of the replacement
    // point for Replace.
    int32_t index = 0;
    int32_t subrIndex = -1; // -1: not in a sub-routine
    sx::LeanString pointName;

    HintCommand() = default;
    HintCommand(int32_t code_, int32_t index_, int32_t subrIndex_ = -1, std::string pointName_ = {})
        : code(code_), index(index_), subrIndex(subrIndex_), pointName(std::move(pointName_)) {}
};

} // namespace sx
