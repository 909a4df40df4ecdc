#include "engine/model/font/FontHinting.h"

#include <tuple>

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
            transfer.addZone(zone.position, zone.width, zone.top, postScript, family, zone);
}

} // namespace sx
