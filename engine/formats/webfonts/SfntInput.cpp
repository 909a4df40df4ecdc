#include "engine/formats/webfonts/SfntInput.h"

#include <istream>
#include <ostream>

#include "engine/formats/webfonts/WebFontLimits.h"
#include "engine/model/base/LogStream.h"

namespace webfonts {

bool readSfntStream(std::istream& in, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const size_t n = size_t(in.gcount());
        if (bytes.size() + n > kMaxSfntSize)
            return false;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return in.eof() && !in.bad();
}

bool writeWebFont(std::ostream& out, const std::vector<uint8_t>& bytes, const char* format)
{
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.flush();
    if (out)
        return true;
    reportWebFontError(format, "the output cannot be written");
    return false;
}

void reportWebFontError(const char* format, const std::string& reason)
{
    sx::logStream() << "Error: " << format << " file not written: " << reason << "\n";
}

}  // namespace webfonts
