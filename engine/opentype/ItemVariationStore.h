#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ot {

class ByteReader;
class Stream;

// An item variation store (the variation data of GDEF 1.3, HVAR, MVAR, ...):
// regions over the normalised design space and, per outer index, rows of
// deltas for those regions. Reading checks every offset against the data;
// delta() answers 0 for any index or size that does not fit, so a broken
// store can never make a lookup read outside it.
class ItemVariationStore {
public:
    struct AxisRange {
        double start = 0, peak = 0, end = 0;  // F2DOT14 values
    };
    // One variation region: a range per axis.
    using Region = std::vector<AxisRange>;

    struct Data {
        uint16_t itemCount = 0;
        std::vector<uint16_t> regionIndexes;
        // itemCount rows of regionIndexes.size() deltas.
        std::vector<int32_t> deltas;
    };

    uint16_t format = 1;
    uint16_t axisCount = 0;
    std::vector<Region> regions;
    std::vector<Data> data;

    // Reads the store that starts at the reader's position 0.
    void read(ByteReader in);
    // Reads the store at an absolute position of the stream's input.
    void read(Stream& in, uint64_t position);

    // The interpolated delta of (outer, inner) at a normalised location,
    // rounded to the nearest integer with halves away from zero; 0 when the
    // location's axis count differs from the store's or an index is out of
    // range.
    double delta(const std::vector<double>& location, uint32_t outer, uint32_t inner) const;
    // The same without rounding.
    double deltaExact(const std::vector<double>& location, uint32_t outer, uint32_t inner) const;

    // The scalar of one region at the location (0 to 1).
    static double regionScalar(const Region& region, const std::vector<double>& location);
};

}  // namespace ot
