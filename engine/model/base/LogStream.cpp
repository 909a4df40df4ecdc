#include "engine/model/base/LogStream.h"

#include <iostream>

namespace sx {

namespace {
std::ostream* current = nullptr;
}

std::ostream& logStream()
{
    return current ? *current : std::cerr;
}

void setLogStream(std::ostream* stream)
{
    current = stream;
}

}  // namespace sx
