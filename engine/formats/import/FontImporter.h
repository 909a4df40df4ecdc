#pragma once
// An import job: the path to read, the settings and the faces read.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/font/FontFace.h"
#include "engine/model/font/Options.h"

namespace sx {

class Font;
class Style;

class FontImporter {
public:
    FontImporter() = default;
    explicit FontImporter(const std::string& utf8Path) { setPath(utf8Path); }
    FontImporter(const FontImporter&) = delete;
    FontImporter& operator=(const FontImporter&) = delete;

    // Stores the UTF-8 path, split at the last separator (slash or
    // backslash) into folder and name and the name at its last dot into
    // base name and extension (with its dot).
    void setPath(const std::string& utf8Path);
    // The same, for callers that hand over a file name.
    void setFileName(const std::string& path) { setPath(path); }
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }
    const std::string& name() const { return name_; }
    const std::string& baseName() const { return baseName_; }
    const std::string& extension() const { return extension_; }

    // Reads the file or folder the job names with the dispatcher (see
    // importFontsByExtension). Throws io::Exception for a path it cannot
    // use.
    bool import(const Options* options, int mode);

    // Settings the readers take their pages from.
    Options options;
    int mode = 1;
    // Where archive members would be unpacked: empty for a private folder
    // under the platform's temporary folder.
    std::string tempFolder;
    // Progress: (0, percent) while reading, (1, 1) and (1, 0) to show and
    // hide it; a true result asks to stop.
    std::function<bool(int kind, int value)> progress;
    // The face of a collection to read; -1 reads every face.
    int faceIndex = -1;

    void setIkarusMapping(const std::string& path) { ikarusMapping_ = path; }
    const std::string& ikarusMapping() const { return ikarusMapping_; }

    // The faces read, in the order made.
    const std::vector<FontFace>& faces() const { return faces_; }
    size_t size() const { return faces_.size(); }
    Font* font(size_t i) const { return i < faces_.size() ? faces_[i].font : nullptr; }
    Style* style(size_t i) const { return i < faces_.size() ? faces_[i].style : nullptr; }
    void addFace(const FontFace& face) { faces_.push_back(face); }

private:
    std::string path_, folder_, name_, baseName_, extension_;
    std::string ikarusMapping_;
    std::vector<FontFace> faces_;
};

// The dispatcher. A non-null record replaces the job's settings. A folder
// named ".ufo" is a UFO font; any other folder is walked (".", "..",
// "__MACOSX" skipped; links to folders not followed; at most 32 levels),
// each entry imported in turn with its failure ignored; the walk succeeds
// when the folder could be opened. A file is sniffed first (sfnt, "ttcf",
// "wOFF", "wOF2", EOT, ZIP) and read by what it holds, a mismatch with its
// extension logged; otherwise its case-insensitive extension picks the
// reader. Metrics and feature files (".afm", ".inf", ".pfm", ".fea") and a
// name that is only an extension succeed without a font; a format without a
// reader logs "Error: reading %1 files is not supported" and fails. Throws
// io::Exception 1001 for a path without a name or an extension to go by and
// 1002 for a path that names no folder and no readable file.
bool importFontsByExtension(FontImporter& job, const Options* options, int mode);

}  // namespace sx
