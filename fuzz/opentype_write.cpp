// Reads untrusted bytes as a font file into engine fonts, writes every face
// read as a TrueType and as a CFF font, and reads each written file back:
// whatever a damaged source leaves in the engine font, the writer gives a
// well-formed font or false.
#include "engine/formats/import/FontImporter.h"
#include "engine/formats/import/SfntImport.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    sx::FontImporter job;
    sx::importSfntData(job, std::vector<uint8_t>(data, data + size));
    for (size_t i = 0; i < job.size() && i < 2; ++i)
        for (bool cff : {false, true}) {
            sx::OTExportOptions options;
            options.cff = cff;
            ot::Writer writer(job.font(i), job.style(i), nullptr);
            if (!writer.write(options, true))
                continue;
            // What the writer produced must load as a font again.
            sx::FontImporter again;
            if (!sx::importSfntData(again, writer.bytes()) || again.size() != 1)
                std::abort();
        }
    sx::setLogStream(nullptr);
    return 0;
}
