// Reads untrusted bytes as a font file (a plain sfnt or a collection) into
// engine fonts, as the import dispatcher does.
#include "engine/formats/import/FontImporter.h"
#include "engine/formats/import/SfntImport.h"
#include "engine/model/base/LogStream.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    sx::FontImporter job;
    sx::importSfntData(job, std::vector<uint8_t>(data, data + size));
    sx::setLogStream(nullptr);
    return 0;
}
