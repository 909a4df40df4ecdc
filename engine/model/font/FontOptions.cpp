#include "engine/model/font/FontOptions.h"

namespace sx {

void FontOptions::setDefaults()
{
    fitAscender = 1000;
    fitDescender = -400;
    buildPclt = false;
    detectInterpolation = true;
    detectG2 = false;
}

} // namespace sx
