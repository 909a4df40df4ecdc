// Reads the names of untrusted bytes as a font or as every face of a
// collection, through a stream, the way the installed-font list does.
#include "engine/fontinfo/FontNames.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Parser.h"
#include "engine/opentype/Stream.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::ostringstream log;
    sx::setLogStream(&log);
    log.str("");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ot::Stream stream(&in);
    sx::FontNames names;
    if (ot::FontFile::isCollection(data, size)) {
        try {
            for (uint32_t offset : ot::FontFile::collectionFaceOffsets(data, size))
                ot::Parser(nullptr, stream, offset, 0).readNames(names);
        } catch (const ot::Exception&) {
        }
    } else {
        ot::Parser(nullptr, stream, 0, 0).readNames(names);
    }
    return 0;
}
