#include "engine/model/font/FontHinting.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/curves/Transfer.h"

namespace sx {

void FontHinting::resetParameters()
{
    forceBold = false;
    forceBoldTreshold = 0;
    blueFuzz = 1;
    blueShift = 7;
    blueScale = 0.039625;
    flex = false;
    stemH = 0;
    stemV = 0;
    zonePPM = 48;
    stemSnapLimit = 68;
    codePPM = 0;
    dropoutPPM = 255;
}

void FontHinting::applyTransfer(Transfer& transfer) const
{
    const std::tuple<const std::vector<Stem>*, bool, bool> stemLists[] = {
        {&stemsH, true, false}, {&stemsV, false, false}, {&t1stemsH, true, true}, {&t1stemsV, false, true},
    };
    for (const auto& [stems, horizontal, postScript] : stemLists)
        for (const Stem& stem : *stems)
            if (stem.value > 0)
                transfer.addStem(stem.value, horizontal, postScript, stem);

    const std::tuple<const std::vector<Zone>*, bool, bool> zoneLists[] = {
        {&zones, false, false}, {&t1zones, true, false}, {&familyZones, true, true},
    };
    for (const auto& [list, postScript, family] : zoneLists)
        for (const Zone& zone : *list)
            zone.send(transfer, postScript, family);
}

namespace {

constexpr size_t kBlueValuesLimit = 14;
constexpr size_t kOtherBluesLimit = 10;
constexpr size_t kStemSnapLimit = 12;

void appendBaselineZones(std::vector<double>& out, const std::vector<Zone>& zones)
{
    for (const Zone& z : zones)
        if (!z.top && z.position == 0) {
            out.push_back(z.position - z.width);
            out.push_back(z.position);
        }
}

void appendTopZones(std::vector<double>& out, const std::vector<Zone>& zones)
{
    for (const Zone& z : zones) {
        if (out.size() >= kBlueValuesLimit)
            break;
        if (z.top) {
            out.push_back(z.position);
            out.push_back(z.position + z.width);
        }
    }
}

template <class Pair>
void appendOtherZones(std::vector<double>& out, const std::vector<Zone>& zones, Pair pair)
{
    for (const Zone& z : zones) {
        if (out.size() >= kOtherBluesLimit)
            break;
        if (!z.top && z.position != 0) {
            auto [a, b] = pair(z);
            out.push_back(a);
            out.push_back(b);
        }
    }
}

int sizeOf(const std::vector<double>& v) { return int(v.size()); }

} // namespace

int FontHinting::blueValues(std::vector<double>& out) const
{
    out.clear();
    appendBaselineZones(out, t1zones);
    if (out.empty())
        out = {-20, 0};
    appendTopZones(out, t1zones);
    return sizeOf(out);
}

int FontHinting::otherBlues(std::vector<double>& out) const
{
    out.clear();
    appendOtherZones(out, t1zones, [](const Zone& z) { return std::make_pair(z.position - z.width, z.position); });
    return sizeOf(out);
}

int FontHinting::familyBlues(std::vector<double>& out) const
{
    out.clear();
    appendBaselineZones(out, familyZones);
    appendTopZones(out, familyZones);
    std::sort(out.begin(), out.end());
    return sizeOf(out);
}

int FontHinting::familyOtherBlues(std::vector<double>& out) const
{
    out.clear();
    appendOtherZones(out, familyZones, [](const Zone& z) { return std::make_pair(z.position, z.position - z.width); });
    std::sort(out.begin(), out.end());
    return sizeOf(out);
}

int stemSnap(std::vector<double>& out, const std::vector<Stem>& stems)
{
    out.clear();
    for (const Stem& stem : stems) {
        if (out.size() >= kStemSnapLimit)
            break;
        if (stem.value > 0)
            out.push_back(stem.value);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove(out.begin(), out.end(), 0.0), out.end());
    return sizeOf(out);
}

const Zone* FontHinting::zone(int n, bool top) const
{
    if (n < 0)
        return nullptr;
    for (const Zone& z : zones)
        if (z.top == top && n-- == 0)
            return &z;
    return nullptr;
}

int FontHinting::zonesCount(bool top) const
{
    return int(std::count_if(zones.begin(), zones.end(), [top](const Zone& z) { return z.top == top; }));
}

void FontHinting::generateStemsProgram(double upm, bool keepValues)
{
    struct Entry {
        int size;
        Stem* stem;
    };
    std::vector<Entry> entries;
    entries.reserve(stemsH.size() + stemsV.size());
    for (int pixels = 2; pixels <= 5; ++pixels) {
        const int k = pixels - 1;
        entries.clear();
        for (std::vector<Stem>* list : {&stemsH, &stemsV})
            for (Stem& stem : *list)
                entries.push_back({stem.ppm(upm, k), &stem});
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.size < b.size; });

        for (size_t first = 0; first < entries.size();) {
            const int start = entries[first].size;
            size_t end = first + 1;
            while (end < entries.size() && entries[end].size - start <= start / pixels)
                ++end;
            if (end - first >= 2) {
                double squares = 0;
                for (size_t i = first; i < end; ++i)
                    squares += double(entries[i].size) * entries[i].size;
                const int shared = int(std::lround(std::sqrt(squares / double(end - first))));
                for (size_t i = first; i < end; ++i)
                    entries[i].size = shared;
            }
            first = end;
        }
        for (const Entry& e : entries)
            e.stem->setProgram(k, e.size, keepValues);
    }
}

} // namespace sx
