#include "engine/formats/svg/SvgParser.h"

#include <fstream>
#include <sstream>

#include "engine/formats/image/Png.h"

namespace svg {

Parser::Parser(const std::string& fontPath) { setBaseUri(fontPath); }

Parser::~Parser() = default;

bool loadImageReference(const std::string& reference, const xml::UriReader* resolver, sx::PngCodec& codec,
                        sx::Bitmap& picture)
{
    size_t start = 0;
    while (start < reference.size() && static_cast<unsigned char>(reference[start]) <= ' ')
        ++start;
    if (reference.compare(start, 5, "data:") == 0) {
        std::istringstream in(reference.substr(start));
        return sx::fromPngData(codec, sx::pngDataUri, in, picture);
    }
    std::ifstream file;
    if (!resolver || !resolver->openInput(reference.substr(start), file))
        return false;
    return sx::fromPngData(codec, sx::pngBytes, file, picture);
}

} // namespace svg
