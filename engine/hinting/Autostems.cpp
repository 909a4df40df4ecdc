#include "engine/hinting/Autostems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sx {

Autostems::Autostems()
{
    hWidths_.reserve(kHistogramRoom);
    vWidths_.reserve(kHistogramRoom);
}

bool Autostems::beginFont(const std::string&, int)
{
    return true;
}

bool Autostems::beginGlyph(const std::string&, int)
{
    return true;
}

bool Autostems::beginLayer(const std::string&, bool, bool, int)
{
    return true;
}

void Autostems::addHint(double, double width, bool horizontal)
{
    if (width == 0 || (horizontal && (width == -20 || width == -21)))
        return;
    ++(horizontal ? hCount_ : vCount_);
    std::vector<Entry>& widths = horizontal ? hWidths_ : vWidths_;
    const double w = std::fabs(width);
    for (Entry& e : widths)
        if (e.width == w) {
            e.count += 1;
            return;
        }
    if (widths.size() < kHistogramRoom)
        widths.push_back(Entry{w, 1});
}

void Autostems::choose(std::vector<Entry>& widths, uint32_t count, int max, std::vector<uint32_t>& stems)
{
    if (count <= kMinHints || widths.empty())
        return;
    std::stable_sort(widths.begin(), widths.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });
    const double d = std::max(widths.front().width / 15, 1.0);
    const int n = std::min(max, int(widths.size() / 5));
    for (int i = 0; i < n; ++i) {
        const int64_t s = int64_t(widths[size_t(i)].width);
        int64_t m = 65536;
        for (uint32_t t : stems)
            m = std::min<int64_t>(m, std::llabs(int64_t(t) - s));
        if (double(m) > d)
            stems.push_back(uint32_t(s));
    }
    if (stems.size() >= 3)
        std::sort(stems.begin() + 1, stems.end());
}

void Autostems::compute(int maxH, int maxV)
{
    horizontalStems.clear();
    verticalStems.clear();
    choose(hWidths_, hCount_, maxH, horizontalStems);
    choose(vWidths_, vCount_, maxV, verticalStems);
}

} // namespace sx
