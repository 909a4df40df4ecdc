#pragma once
// A font's standard stem widths from the hints of its glyphs: walked layers
// (and the stem autohinter, for layers without hints) send their hints in,
// and the most frequent widths that are not too close to each other are
// chosen.

#include <cstdint>
#include <vector>

#include "engine/curves/Transfer.h"

namespace sx {

class Autostems : public Transfer {
public:
    // Distinct widths kept per direction; further ones are counted only.
    static constexpr size_t kHistogramRoom = 1024;
    // Hints a direction needs before stems are chosen for it.
    static constexpr uint32_t kMinHints = 16;

    struct Entry {
        double width;
        double count;
    };

    Autostems();

    bool beginFont(const std::string& name, int glyphCount) override;
    bool beginGlyph(const std::string& name, int tag) override;
    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override;
    // Counts |width|; zero widths and horizontal ghost hints are ignored.
    void addHint(double position, double width, bool horizontal) override;

    // Chooses up to maxH horizontal and maxV vertical stems: the most
    // frequent first, then the others ascending.
    void compute(int maxH, int maxV);

    std::vector<uint32_t> horizontalStems;
    std::vector<uint32_t> verticalStems;
    const std::vector<Entry>& horizontalWidths() const { return hWidths_; }
    uint32_t horizontalCount() const { return hCount_; }
    uint32_t verticalCount() const { return vCount_; }

private:
    static void choose(std::vector<Entry>& widths, uint32_t count, int max, std::vector<uint32_t>& stems);

    std::vector<Entry> hWidths_;
    std::vector<Entry> vWidths_;
    uint32_t hCount_ = 0;
    uint32_t vCount_ = 0;
};

} // namespace sx
