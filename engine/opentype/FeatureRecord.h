#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/opentype/FeatureParams.h"

namespace otl {

// A FeatureList entry as the binary layout reader and the layout XML import
// meet it: tag, parameters and lookup indices. Copies clone the parameters.
struct FeatureRecord {
    FeatureRecord() = default;
    FeatureRecord(const FeatureRecord& other) { *this = other; }
    FeatureRecord& operator=(const FeatureRecord& other)
    {
        if (&other != this) {
            tag = other.tag;
            lookups = other.lookups;
            params.reset(other.params ? other.params->clone() : nullptr);
        }
        return *this;
    }
    void reset()
    {
        tag = 0;
        lookups.clear();
        params.reset();
    }

    uint32_t tag = 0;
    std::unique_ptr<FeatureParams> params;
    std::vector<uint16_t> lookups;
};

} // namespace otl
