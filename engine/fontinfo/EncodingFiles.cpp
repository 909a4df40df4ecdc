// The encoding and vendor-code parts of the encoding registry.
#include <algorithm>
#include <fstream>

#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/FileSystem.h"
#include "engine/fontinfo/InputFile.h"

namespace sx {
namespace {

const char kVendorMagic[] = "%%BRAXEL OPENTYPE VENDOR CODES";
constexpr size_t kMaxVendorLine = 511;

} // namespace

void EncodingRegistry::loadEncodingFolder(const std::string& folder)
{
    walkDirectory(folder, std::nullopt, true,
                  [this](const std::string& path, const std::optional<std::string>&) { return addEncodingFile(path); },
                  false);
}

bool EncodingRegistry::addEncodingFile(const std::string& path)
{
    if (isDirectory(path))
        return false;
    std::ifstream in;
    openInputFile(in, path, std::ios::binary);
    Encoding encoding;
    if (!encoding.read(in) || encodingByName(encoding.name))
        return false;
    encodings_.push_back(std::move(encoding));
    return true;
}

void EncodingRegistry::sortEncodings()
{
    std::stable_sort(encodings_.begin(), encodings_.end(), Encoding::lessThan);
    for (size_t i = 0; i < encodings_.size(); ++i)
        encodings_[i].position = int32_t(i);
}

const Encoding* EncodingRegistry::encodingByName(const std::string& name, int32_t* position) const
{
    const int32_t found = encodingPosition(name);
    if (position)
        *position = found;
    return found < 0 ? nullptr : &encodings_[size_t(found)];
}

const Encoding* EncodingRegistry::encodingAt(int32_t position) const
{
    return position >= 0 && size_t(position) < encodings_.size() ? &encodings_[size_t(position)] : nullptr;
}

std::string EncodingRegistry::encodingNameById(int32_t id) const
{
    for (const Encoding& encoding : encodings_)
        if (encoding.id == id)
            return encoding.name;
    return std::string();
}

int32_t EncodingRegistry::encodingPosition(const std::string& name) const
{
    for (size_t i = 0; i < encodings_.size(); ++i)
        if (encodings_[i].name == name)
            return int32_t(i);
    return -1;
}

bool EncodingRegistry::loadVendorCodes(std::istream* in)
{
    if (!vendorCodes_.empty() || !in || !in->good())
        return false;
    std::string text;
    std::getline(*in, text, '\0');
    bool header = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, std::min(end - start, kMaxVendorLine));
        start = end + 1;
        if (line.empty())
            continue;
        if (header) {
            if (line.compare(0, sizeof kVendorMagic - 1, kVendorMagic) != 0)
                return false;
            header = false;
            continue;
        }
        if (line[0] == '%')
            continue;
        const size_t separator = line.find_first_of(" \t\r");
        if (separator == std::string::npos || separator == 0)
            continue;
        const size_t nameStart = line.find_first_not_of(" \t", separator);
        if (nameStart == std::string::npos)
            continue;
        vendorCodes_[line.substr(0, separator)] = line.substr(nameStart);
    }
    return !header;
}

} // namespace sx
