#include "engine/fontinfo/KerningPairList.h"


#include "engine/fontinfo/TextNumbers.h"
#include "engine/model/base/Utf.h"
#include "engine/model/names/GlyphNames.h"

namespace sx {
namespace {

KerningObject sideNamed(const std::string& name)
{
    if (name.size() > 1 && name[0] == ':')
        return KerningObject(KerningObject::groupMode, name.substr(1));
    return KerningObject(KerningObject::glyphMode, name);
}

bool isNumber(const std::string& word)
{
    size_t end = 0;
    double value = 0;
    return parseReal(word, end, value) && end == word.size();
}

} // namespace

size_t utf8CodePoints(const std::string& text, std::u32string& out)
{
    out.clear();
    if (text.size() == 1) {
        out.push_back(static_cast<unsigned char>(text[0]));
        return 1;
    }
    if (utf8ToUtf32(text, out, UtfMode::strict) != UtfResult::ok)
        out.clear();
    return out.size();
}

size_t readKerningPairList(std::istream& in, std::vector<KerningObjectPair>& pairs)
{
    pairs.clear();
    std::string word;
    std::u32string codePoints;
    bool pending = false; // word holds one read ahead
    while (pending || in >> word) {
        pending = false;
        if (word == "KPX") {
            std::string left, right;
            if (in >> left >> right)
                pairs.emplace_back(sideNamed(left), sideNamed(right));
            // The line's value is skipped, so a short one ("-5", "10") is
            // not taken for a pair of two characters.
            pending = static_cast<bool>(in >> word) && !isNumber(word);
            continue;
        }
        if (utf8CodePoints(word, codePoints) == 2) {
            const GlyphNames& names = GlyphNames::global();
            pairs.emplace_back(KerningObject(KerningObject::glyphMode, names.nameOf(int32_t(codePoints[0]))),
                               KerningObject(KerningObject::glyphMode, names.nameOf(int32_t(codePoints[1]))));
        }
    }
    return pairs.size();
}

} // namespace sx
