#include "engine/model/names/GlyphFileName.h"

#include "engine/curves/Numerics.h"

#include <cstdio>
#include <ctime>

namespace sx {

namespace {

bool isUsed(const std::set<std::string>* used, const std::string& candidate)
{
    return used && used->count(candidate) != 0;
}

std::string converted(const std::string& name)
{
    std::string out;
    out.reserve(name.size() + 4);
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
            out += '_';
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            out += c;
        } else {
            out += '_';
        }
    }
    return out;
}

// head cut so that head + tail fits the length limit.
std::string fitted(const std::string& head, const std::string& tail)
{
    const size_t room = tail.size() < kMaxGlyphFileName ? kMaxGlyphFileName - tail.size() : 0;
    return head.substr(0, room) + tail;
}

} // namespace

std::string makeFileName(const std::string& name, const std::set<std::string>* used)
{
    if (name.empty()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lX", static_cast<unsigned long>(std::time(nullptr)));
        const std::string stamp = buffer;
        std::string candidate = stamp;
        for (unsigned n = 1; isUsed(used, candidate); ++n)
            candidate = stamp + "_" + std::to_string(n);
        return candidate;
    }

    const std::string text = converted(name);
    if (text.size() < kMaxGlyphFileName && !isUsed(used, text))
        return text;

    // Long names, and short ones already taken (a.sc after a_sc), end in the
    // checksum of the original name, then a counter while still taken.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%lx", static_cast<unsigned long>(crc32(name)));
    const std::string hex = buffer;
    std::string candidate = fitted(text, hex);
    for (unsigned n = 1; isUsed(used, candidate); ++n)
        candidate = fitted(text, hex + std::to_string(n));
    return candidate;
}

} // namespace sx
