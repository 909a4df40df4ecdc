#include "engine/formats/import/FormatSniff.h"

#include <cstring>

#include "engine/formats/webfonts/EotReader.h"

namespace sx {

FileKind sniffFileKind(const uint8_t* data, size_t size)
{
    if (size < 4)
        return FileKind::Unknown;
    auto is = [data](const char* magic) { return std::memcmp(data, magic, 4) == 0; };
    if (is("\x00\x01\x00\x00") || is("true") || is("OTTO"))
        return FileKind::Sfnt;
    if (is("ttcf"))
        return FileKind::Collection;
    if (is("wOFF"))
        return FileKind::Woff;
    if (is("wOF2"))
        return FileKind::Woff2;
    if (is("PK\x03\x04"))
        return FileKind::Zip;
    if (eot::isEot(data, size))
        return FileKind::Eot;
    return FileKind::Unknown;
}

FileKind kindOfExtension(const std::string& extension)
{
    if (extension == ".ttf" || extension == ".otf")
        return FileKind::Sfnt;
    if (extension == ".ttc" || extension == ".otc")
        return FileKind::Collection;
    if (extension == ".woff")
        return FileKind::Woff;
    if (extension == ".woff2")
        return FileKind::Woff2;
    if (extension == ".eot")
        return FileKind::Eot;
    if (extension == ".zip" || extension == ".ufoz")
        return FileKind::Zip;
    return FileKind::Unknown;
}

const char* fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Sfnt: return "OpenType";
    case FileKind::Collection: return "TrueType collection";
    case FileKind::Woff: return "WOFF";
    case FileKind::Woff2: return "WOFF2";
    case FileKind::Eot: return "EOT";
    case FileKind::Zip: return "ZIP";
    case FileKind::Unknown: break;
    }
    return "unknown";
}

}  // namespace sx
