// Reads untrusted bytes as one of the engine's character data files (the
// first byte picks which: encoding, code page, Unicode ranges, vendor
// codes, glyph aliases or the kerning pair list), and runs the UTF
// converters over them in both modes with a small target, checking that
// no converter leaves its buffers.
#include "engine/fontinfo/CodePage.h"
#include "engine/fontinfo/Encoding.h"
#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/KerningPairList.h"
#include "engine/fontinfo/UnicodeRanges.h"
#include "engine/model/base/Utf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Converts in slices of a few units, as a caller with little room does.
template <class In, class Out, class Convert>
void convertInSlices(const In* begin, const In* end, Convert convert)
{
    Out buffer[5];
    const In* source = begin;
    while (source < end) {
        Out* target = buffer;
        const In* before = source;
        const sx::UtfResult result = convert(source, end, target, buffer + 5);
        if (source < begin || source > end || target < buffer || target > buffer + 5)
            std::abort();
        if (result != sx::UtfResult::targetFull && result != sx::UtfResult::ok)
            source = before == source ? source + 1 : source;  // skip the bad unit
        else if (result == sx::UtfResult::targetFull && target == buffer)
            std::abort();  // five units always hold one character
    }
}

void runConverters(const uint8_t* data, size_t size)
{
    for (sx::UtfMode mode : {sx::UtfMode::strict, sx::UtfMode::lenient}) {
        convertInSlices<uint8_t, char16_t>(data, data + size, [mode](auto& s, auto e, auto& t, auto te) {
            return sx::utf8ToUtf16(s, e, t, te, mode);
        });
        convertInSlices<uint8_t, char32_t>(data, data + size, [mode](auto& s, auto e, auto& t, auto te) {
            return sx::utf8ToUtf32(s, e, t, te, mode);
        });
        std::vector<char16_t> units(size / 2);
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = char16_t(data[2 * i] << 8 | data[2 * i + 1]);
        convertInSlices<char16_t, uint8_t>(units.data(), units.data() + units.size(),
                                           [mode](auto& s, auto e, auto& t, auto te) {
                                               return sx::utf16ToUtf8(s, e, t, te, mode);
                                           });
        convertInSlices<char16_t, char32_t>(units.data(), units.data() + units.size(),
                                            [mode](auto& s, auto e, auto& t, auto te) {
                                                return sx::utf16ToUtf32(s, e, t, te, mode);
                                            });
        std::vector<char32_t> values(size / 4);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = char32_t(data[4 * i]) << 24 | char32_t(data[4 * i + 1]) << 16 |
                        char32_t(data[4 * i + 2]) << 8 | data[4 * i + 3];
        convertInSlices<char32_t, uint8_t>(values.data(), values.data() + values.size(),
                                           [mode](auto& s, auto e, auto& t, auto te) {
                                               return sx::utf32ToUtf8(s, e, t, te, mode);
                                           });
        convertInSlices<char32_t, char16_t>(values.data(), values.data() + values.size(),
                                            [mode](auto& s, auto e, auto& t, auto te) {
                                                return sx::utf32ToUtf16(s, e, t, te, mode);
                                            });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runConverters(data, size);
    if (size == 0)
        return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    switch (data[0] % 6) {
    case 0: {
        sx::Encoding encoding;
        if (encoding.read(in))
            for (const auto& slot : encoding.namesByCode())
                (void)encoding.nameAt(slot.first);
        break;
    }
    case 1: {
        sx::CodePage page;
        if (page.read(in))
            (void)page.unicodeAt(0x8140);
        break;
    }
    case 2: {
        std::vector<sx::UnicodeRange> ranges;
        if (sx::readUnicodeRanges(in, ranges))
            (void)sx::unicodeRangeIndex(ranges, "Basic Latin");
        break;
    }
    case 3: {
        sx::EncodingRegistry registry;
        registry.loadVendorCodes(&in);
        break;
    }
    case 4: {
        sx::EncodingRegistry registry;
        if (registry.loadAliases(&in))
            (void)registry.findAlias("fi", 0, true);
        break;
    }
    default: {
        std::vector<sx::KerningObjectPair> pairs;
        sx::readKerningPairList(in, pairs);
        break;
    }
    }
    return 0;
}
