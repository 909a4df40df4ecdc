// Unpacks untrusted bytes as an EOT file and reads what comes out as a font.
#include "engine/formats/import/FontImporter.h"
#include "engine/formats/import/SfntImport.h"
#include "engine/formats/webfonts/EotReader.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    try {
        sx::FontImporter job;
        sx::importSfntData(job, eot::decode(data, size));
    } catch (const ot::Exception&) {
    }
    sx::setLogStream(nullptr);
    return 0;
}
