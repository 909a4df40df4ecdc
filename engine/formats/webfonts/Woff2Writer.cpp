#include "engine/formats/webfonts/Woff2Writer.h"

#include <memory>
#include <string>

#include <woff2/encode.h>

#include "engine/formats/webfonts/SfntInput.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"

namespace woff2 {

namespace {

// The encoder parses the font itself; our container reader checks every
// directory first, so damaged input is refused here with a clear code.
void checkFont(const std::vector<uint8_t>& sfnt)
{
    if (!ot::FontFile::isCollection(sfnt.data(), sfnt.size())) {
        ot::FontFile font(sfnt);
        return;
    }
    auto shared = std::make_shared<const std::vector<uint8_t>>(sfnt);
    for (uint32_t offset : ot::FontFile::collectionFaceOffsets(sfnt.data(), sfnt.size()))
        ot::FontFile face(shared, offset);
}

}  // namespace

std::vector<uint8_t> Opentype2Woff2::encode(const std::vector<uint8_t>& sfnt, const std::vector<uint8_t>* metadata)
{
    checkFont(sfnt);
    WOFF2Params params;
    if (metadata)
        params.extended_metadata.assign(metadata->begin(), metadata->end());
    size_t length = MaxWOFF2CompressedSize(sfnt.data(), sfnt.size(), params.extended_metadata);
    std::vector<uint8_t> out(length);
    if (!ConvertTTFToWOFF2(sfnt.data(), sfnt.size(), out.data(), &length, params))
        throw ot::Exception(ot::error::kMalformed);
    out.resize(length);
    return out;
}

bool Opentype2Woff2::write(std::istream& in, std::ostream& out, const std::vector<uint8_t>* metadata,
                           const std::vector<uint8_t>* privateData, int /*flags*/)
{
    if (privateData && !privateData->empty()) {
        webfonts::reportWebFontError("WOFF2", "WOFF2 files cannot hold private data");
        return false;
    }
    std::vector<uint8_t> sfnt;
    if (!webfonts::readSfntStream(in, sfnt)) {
        webfonts::reportWebFontError("WOFF2", "the font cannot be read");
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = encode(sfnt, metadata);
    } catch (const ot::Exception& e) {
        webfonts::reportWebFontError("WOFF2", e.what());
        return false;
    }
    return webfonts::writeWebFont(out, bytes, "WOFF2");
}

}  // namespace woff2
