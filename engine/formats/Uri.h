#pragma once
// Locations of member files and of files that documents name by relative
// reference, in the manner of URI references (scheme, authority, path,
// query, fragment), extended so that both "/" and "\" separate, and drive
// letters and network shares work unchanged: "C:\fonts\A.ufo\" has the
// scheme "C", is absolute and has the segments "fonts", "A.ufo" and "".

#include <fstream>
#include <string>
#include <vector>

namespace xml {

class Uri {
public:
    Uri() = default;
    explicit Uri(const std::string& text);

    // A file path taken literally: "%", "#" and "?" in it are names, not
    // escapes, queries or fragments.
    static Uri fromFilePath(const std::string& path);

    // The location as text (escapes kept).
    std::string toString() const;
    // toString with %XX escapes decoded.
    std::string decodedString() const;
    // The reference taken relative to this location; dot segments of a
    // relative reference are removed ("a/b/../c" is "a/c"; leading ".."
    // that cancel nothing stay).
    Uri resolveReference(const Uri& reference) const;

    std::string scheme, authority, path, folder, query, fragment, opaque;
    bool absolute = false;
    bool hasScheme = false, hasAuthority = false, hasQuery = false, hasFragment = false, isOpaque = false;
    // The path split at every separator; the part after the last one is
    // always the last segment (empty when the path ends with a separator).
    std::vector<std::string> segments;

private:
    std::string pathForm() const;
};

// The base location of a reader or writer that works on a folder of member
// files or on documents that refer to other files.
class UriBase {
public:
    virtual ~UriBase() = default;
    // A file path. A folder must end with "/" or "\": otherwise its last name
    // is taken as a file, which members replace. Always true.
    virtual bool setBaseUri(const std::string& path);
    // The base as a path (separators as "/").
    virtual std::string baseUri() const;
    // The file path of a member named relative to the base.
    virtual std::string resolve(const std::string& name) const;

private:
    Uri base_;
};

class UriReader : public UriBase {
public:
    // Opens the member for binary reading; true when the stream is good.
    virtual bool openInput(const std::string& name, std::ifstream& stream) const;
};

} // namespace xml
