#include "engine/opentype/Exception.h"

#include "engine/model/base/LogStream.h"

#include <ostream>

namespace ot {

Exception::Exception(int32_t code)
    : code_(code), message_("Error (OT exception): " + std::to_string(code))
{
}

void reportException(const Exception& e, std::ostream& out)
{
    out << e.what() << '\n';
}

void reportException(const Exception& e)
{
    reportException(e, sx::logStream());
}

} // namespace ot
