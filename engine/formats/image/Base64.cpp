#include "engine/formats/image/Base64.h"

#include <istream>
#include <ostream>

#include "engine/formats/XmlEscape.h"

namespace sx {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a character; -1 outside the alphabet.
int32_t sextet(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Reads one line without its end (LF, CR LF or CR); false at the end of
// the input with nothing read.
bool readRawLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good())
        return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (buffer->sgetc() == '\n')
                buffer->sbumpc();
            return true;
        }
        line.push_back(char(c));
    }
}

size_t leadingBlanks(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < '!')
        ++i;
    return i;
}

// "Name: value" -> lower-cased name and the value without outer blanks.
void splitHeader(const std::string& line, std::string& name, std::string& value)
{
    const size_t colon = line.find(':');
    name = toLowerCopy(line.substr(0, colon == std::string::npos ? line.size() : colon));
    value.clear();
    if (colon == std::string::npos)
        return;
    size_t begin = colon + 1, end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= ' ')
        --end;
    value = toLowerCopy(line.substr(begin, end - begin));
}

} // namespace

void appendBase64(std::string& out, const uint8_t* data, size_t size)
{
    out.reserve(out.size() + (size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < size) {
        const bool two = i + 1 < size;
        const uint32_t v = (uint32_t(data[i]) << 16) | (two ? uint32_t(data[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += two ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
}

bool decodeBase64(const char* begin, const char* end, std::vector<uint8_t>& out)
{
    uint32_t bits = 0;
    int32_t pending = 0;
    for (const char* p = begin; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= ' ')
            continue;
        if (c == '=')
            return true;
        const int32_t value = sextet(c);
        if (value < 0)
            return false;
        bits = (bits << 6) | uint32_t(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            out.push_back(uint8_t(bits >> pending));
            bits &= (1u << pending) - 1;
        }
    }
    return true;
}

bool writeBase64(std::istream& in, std::ostream& out, int32_t lineLength, const std::string& prefix)
{
    if (!prefix.empty()) {
        out << prefix;
        if (lineLength > 0)
            out << "\r\n";
    }
    // Whole groups of three bytes per chunk, so that only the last one pads.
    char chunk[3 * 4096];
    std::string text;
    int32_t column = 0;
    while (in.good() && out.good()) {
        size_t filled = 0;
        while (filled < sizeof chunk && in.good()) {
            in.read(chunk + filled, std::streamsize(sizeof chunk - filled));
            filled += size_t(in.gcount());
        }
        if (in.bad())
            return false;
        text.clear();
        appendBase64(text, reinterpret_cast<const uint8_t*>(chunk), filled);
        if (lineLength <= 0) {
            out << text;
            continue;
        }
        for (char c : text) {
            out.put(c);
            if (++column == lineLength) {
                out << "\r\n";
                column = 0;
            }
        }
    }
    if (lineLength > 0 && column > 0)
        out << "\r\n";
    return !in.bad() && out.good();
}

bool Base64Decoder::decode(int32_t mode, std::istream& in, std::ostream& out)
{
    std::vector<uint8_t> bytes;
    std::string line, name, value;
    bool inHeaders = mode == mime;
    bool ok = true;
    while (ok && readRawLine(in, line)) {
        const size_t start = leadingBlanks(line);
        if (inHeaders) {
            if (start == line.size()) {
                inHeaders = false;
                continue;
            }
            splitHeader(line.substr(start), name, value);
            if (name == "content-transfer-encoding" && value != "base64")
                return false;
            continue;
        }
        ok = decodeBase64(line.data() + start, line.data() + line.size(), bytes);
        if (line.find('=', start) != std::string::npos)
            break; // the padding ends the data
    }
    if (!ok || bytes.empty())
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out.good();
}

} // namespace sx
