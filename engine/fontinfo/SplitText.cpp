#include "engine/fontinfo/SplitText.h"

namespace sx {

void splitAtChars(const std::string& text, const std::string& delimiters, std::vector<std::string>& out)
{
    out.clear();
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

} // namespace sx
