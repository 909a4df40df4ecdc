// Parses untrusted bytes with the engine's XML reader. The first byte picks
// an element count at which a handler stops the parse or throws, so that the
// stop and the exception road through Expat are explored too; an exception
// must come out of parse, and only the one the handler threw.
#include "engine/formats/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

struct Thrown {};

class Reader : public xml::XmlParser {
public:
    int32_t stopAt = -1, throwAt = -1, elements = 0;
    size_t depth = 0, text = 0;

    void startElement(const char* name, const char** attributes) override
    {
        for (const char** a = attributes; *a; ++a)
            text += std::strlen(*a);
        text += std::strlen(name);
        ++depth;
        if (elements == stopAt)
            stop();
        if (elements++ == throwAt)
            throw Thrown();
    }
    void endElement(const char*) override
    {
        if (depth == 0)
            std::abort(); // more ends than starts
        --depth;
    }
    void characterData(const char* s, int length) override
    {
        if (length < 0)
            std::abort();
        for (int i = 0; i < length; ++i)
            text += size_t(static_cast<unsigned char>(s[i]) & 1);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Reader reader;
    const uint8_t mode = data[0];
    if (mode & 0x80)
        reader.throwAt = mode & 0x0F;
    else if (mode & 0x40)
        reader.stopAt = mode & 0x0F;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    bool threw = false;
    try {
        reader.parse(in);
    } catch (const Thrown&) {
        threw = true;
    }
    if (threw && reader.throwAt < 0)
        std::abort();
    // The reader is usable again after whatever happened.
    std::istringstream again("<a/>");
    reader.throwAt = reader.stopAt = -1;
    if (!reader.parse(again))
        std::abort();
    return 0;
}
