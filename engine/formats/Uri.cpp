#include "engine/formats/Uri.h"

#include <cctype>

#include "engine/curves/Numerics.h"
#include "engine/fontinfo/InputFile.h"

namespace xml {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A scheme is a letter followed by letters, digits, "+", "-" or ".": so
// "C:" is one, while a colon inside a folder name ("/tmp/a:b") is not.
bool isScheme(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

std::vector<std::string> splitSegments(const std::string& path)
{
    std::vector<std::string> segments(1);
    for (char c : path) {
        if (isSeparator(c))
            segments.emplace_back();
        else
            segments.back() += c;
    }
    return segments;
}

void removeDotSegments(std::vector<std::string>& s)
{
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ".") {
            if (i + 1 == s.size()) {
                s[i].clear();
                break;
            }
            s.erase(s.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; s.size() >= 3 && i + 1 < s.size();) {
        if (s[i] != ".." && s[i + 1] == ".." && i + 2 != s.size()) {
            s.erase(s.begin() + long(i), s.begin() + long(i) + 2);
            i = i > 0 ? i - 1 : 0;
        } else {
            ++i;
        }
    }
    if (s.size() >= 2 && s.back() == ".." && s[s.size() - 2] != "..") {
        s.pop_back();
        s.back().clear();
    }
}

} // namespace

Uri::Uri(const std::string& text)
{
    std::string rest = text;
    const size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        fragment = rest.substr(hash + 1);
        rest.erase(hash);
        hasFragment = true;
    }
    const size_t colon = rest.find(':');
    if (colon != std::string::npos && isScheme(rest.substr(0, colon))) {
        scheme = rest.substr(0, colon);
        rest.erase(0, colon + 1);
        hasScheme = true;
        if (!rest.empty() && !isSeparator(rest[0])) {
            opaque = rest;
            isOpaque = true;
            return;
        }
    }
    if (!rest.empty()) {
        const size_t question = rest.find('?');
        if (question != std::string::npos) {
            query = rest.substr(question + 1);
            rest.erase(question);
            hasQuery = true;
        }
    }
    bool authorityOnly = false;
    if (!rest.empty() && (hasScheme || isSeparator(rest[0]))) {
        if (rest.size() >= 2 && isSeparator(rest[0]) && isSeparator(rest[1])) {
            size_t end = 2;
            while (end < rest.size() && !isSeparator(rest[end]))
                ++end;
            authority = rest.substr(2, end - 2);
            hasAuthority = true;
            authorityOnly = end >= rest.size();
            rest = authorityOnly ? std::string() : rest.substr(end + 1);
        } else if (isSeparator(rest[0])) {
            rest.erase(0, 1);
        }
        absolute = true;
    }
    path = rest;
    if (!authorityOnly) {
        segments = splitSegments(path);
        const size_t last = path.find_last_of("/\\");
        folder = last == std::string::npos ? std::string() : path.substr(0, last);
    }
}

Uri Uri::fromFilePath(const std::string& path)
{
    std::string escaped;
    escaped.reserve(path.size());
    for (char c : path) {
        if (c == '%')
            escaped += "%25";
        else if (c == '#')
            escaped += "%23";
        else if (c == '?')
            escaped += "%3F";
        else
            escaped += c;
    }
    return Uri(escaped);
}

std::string Uri::pathForm() const
{
    std::string out;
    if (absolute) {
        if (hasAuthority)
            out += "//" + authority;
        if (!segments.empty())
            out += "/";
    }
    for (size_t i = 0; i < segments.size(); ++i)
        out += (i ? "/" : "") + segments[i];
    return out;
}

std::string Uri::toString() const
{
    std::string out;
    if (hasScheme)
        out += scheme + ":";
    if (isOpaque) {
        out += opaque;
    } else {
        out += pathForm();
        if (hasQuery)
            out += "?" + query;
    }
    if (hasFragment)
        out += "#" + fragment;
    return out;
}

std::string Uri::decodedString() const
{
    const std::string text = toString();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? sx::hexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? sx::hexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

Uri Uri::resolveReference(const Uri& r) const
{
    if (r.hasScheme)
        return r;
    if (r.path.empty() && !r.hasAuthority && !r.hasQuery) {
        Uri t = *this;
        t.fragment = r.fragment;
        t.hasFragment = r.hasFragment;
        return t;
    }
    Uri t;
    t.scheme = scheme;
    t.hasScheme = hasScheme;
    t.absolute = absolute;
    if (r.absolute) {
        t.absolute = true;
        if (r.hasAuthority) {
            t.authority = r.authority;
            t.hasAuthority = true;
        } else if (hasAuthority) {
            t.authority = authority;
            t.hasAuthority = true;
        }
        t.segments = r.segments;
    } else {
        t.authority = authority;
        t.hasAuthority = hasAuthority;
        t.segments = segments;
        if (!t.segments.empty())
            t.segments.pop_back();
        t.segments.insert(t.segments.end(), r.segments.begin(), r.segments.end());
        removeDotSegments(t.segments);
    }
    t.query = r.query;
    t.hasQuery = r.hasQuery;
    t.fragment = r.fragment;
    t.hasFragment = r.hasFragment;
    for (size_t i = 0; i < t.segments.size(); ++i)
        t.path += (i ? "/" : "") + t.segments[i];
    const size_t last = t.path.rfind('/');
    t.folder = last == std::string::npos ? std::string() : t.path.substr(0, last);
    return t;
}

bool UriBase::setBaseUri(const std::string& path)
{
    base_ = Uri::fromFilePath(path);
    return true;
}

// The path as it was given: the escapes fromFilePath added come off again.
std::string UriBase::baseUri() const { return base_.decodedString(); }

std::string UriBase::resolve(const std::string& name) const
{
    return base_.resolveReference(Uri(name)).decodedString();
}

bool UriReader::openInput(const std::string& name, std::ifstream& stream) const
{
    if (stream.is_open())
        stream.close();
    sx::openInputFile(stream, resolve(name), std::ios::binary);
    return stream.good();
}

} // namespace xml
