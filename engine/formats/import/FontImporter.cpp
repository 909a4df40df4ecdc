#include "engine/formats/import/FontImporter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

#include "engine/fontinfo/InputFile.h"
#include "engine/formats/import/FormatSniff.h"
#include "engine/formats/import/IoException.h"
#include "engine/formats/import/SfntImport.h"
#include "engine/formats/webfonts/EotReader.h"
#include "engine/formats/webfonts/WebFontLimits.h"
#include "engine/formats/webfonts/Woff2Reader.h"
#include "engine/formats/webfonts/WoffReader.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"

namespace fs = std::filesystem;

namespace sx {

namespace {

constexpr int kMaxFolderDepth = 32;

// Files the dispatcher accepts and makes no font of: metrics and features
// belong to a font read from another file.
const char* const kCompanionExtensions[] = {".afm", ".inf", ".pfm", ".fea"};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool isCompanion(const std::string& extension)
{
    return std::find(std::begin(kCompanionExtensions), std::end(kCompanionExtensions), extension) !=
           std::end(kCompanionExtensions);
}

bool notSupported(const std::string& extension)
{
    logStream() << "Error: reading " << extension << " files is not supported" << std::endl;
    return false;
}

// The whole file, refused when it is larger than any font could be.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in;
    openInputFile(in, path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > webfonts::kMaxSfntSize) {
        logStream() << "Error: " << path << " is too large to be a font" << std::endl;
        return false;
    }
    in.seekg(0);
    out.resize(size_t(size));
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

bool readByKind(FontImporter& job, FileKind kind, std::vector<uint8_t> bytes)
{
    try {
        switch (kind) {
        case FileKind::Sfnt:
        case FileKind::Collection: return importSfntData(job, std::move(bytes));
        case FileKind::Woff: return importSfntData(job, woff::decode(bytes.data(), bytes.size()));
        case FileKind::Woff2: return importSfntData(job, woff2::decode(bytes.data(), bytes.size()));
        case FileKind::Eot: return importSfntData(job, eot::decode(bytes.data(), bytes.size()));
        case FileKind::Zip:
        case FileKind::Unknown: break;
        }
    } catch (const ot::Exception& e) {
        logStream() << "Error: " << job.path() << " is not a readable " << fileKindName(kind) << " file" << std::endl;
        ot::reportException(e, logStream());
    }
    return false;
}

bool importFile(FontImporter& job)
{
    const std::string extension = lowerCase(job.extension());
    std::vector<uint8_t> bytes;
    if (!readWholeFile(job.path(), bytes))
        throw io::Exception(io::Exception::kUnreadable, job.path());
    const FileKind sniffed = sniffFileKind(bytes.data(), bytes.size());
    const FileKind promised = kindOfExtension(extension);
    if (sniffed == FileKind::Unknown) {
        if (extension.empty())
            throw io::Exception(io::Exception::kNoName, job.path());
        if (isCompanion(extension))
            return true;
        if (promised != FileKind::Unknown) {
            logStream() << "Error: " << job.path() << " is not a " << fileKindName(promised) << " file" << std::endl;
            return false;
        }
        return notSupported(extension);
    }
    if (sniffed != promised && !(sniffed == FileKind::Collection && promised == FileKind::Sfnt) &&
        !(sniffed == FileKind::Sfnt && promised == FileKind::Collection))
        logStream() << "Warning: " << job.path() << " holds a " << fileKindName(sniffed) << " font, not what its"
                    << " extension says" << std::endl;
    if (sniffed == FileKind::Zip)
        return notSupported(extension.empty() ? std::string(".zip") : extension);
    return readByKind(job, sniffed, std::move(bytes));
}

bool importPath(FontImporter& job, int depth, std::set<fs::path>& visited);

// Each entry in name order through the dispatcher; failures are ignored.
bool walkFolder(FontImporter& job, int depth, std::set<fs::path>& visited)
{
    std::error_code error;
    const fs::path folder = fs::u8path(job.path());
    const fs::path canonical = fs::canonical(folder, error);
    if (error)
        return false;
    if (depth > kMaxFolderDepth || !visited.insert(canonical).second)
        return true;  // a loop or a deep tree ends here
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error)
        return false;
    std::sort(entries.begin(), entries.end());
    const std::string saved = job.path();
    for (const fs::path& entry : entries) {
        const std::string name = entry.filename().u8string();
        if (name == "." || name == ".." || name == "__MACOSX")
            continue;
        std::error_code linkError;
        if (fs::is_symlink(entry, linkError) && fs::is_directory(entry, linkError))
            continue;  // links to folders are not followed
        job.setPath(entry.u8string());
        try {
            importPath(job, depth + 1, visited);
        } catch (const std::exception& e) {
            logStream() << e.what() << std::endl;
        }
    }
    job.setPath(saved);
    return true;
}

bool importPath(FontImporter& job, int depth, std::set<fs::path>& visited)
{
    if (job.path().empty())
        throw io::Exception(io::Exception::kNoName, job.path());
    const std::string extension = lowerCase(job.extension());
    std::error_code error;
    const fs::path path = fs::u8path(job.path());
    if (fs::is_directory(path, error)) {
        if (extension == ".ufo")
            return notSupported(extension);
        return walkFolder(job, depth, visited);
    }
    if (job.baseName().empty() && job.extension().empty())
        throw io::Exception(io::Exception::kNoName, job.path());
    if (job.baseName().empty())
        return true;  // a name that is only an extension
    if (!fs::is_regular_file(path, error)) {
        if (extension.empty())
            throw io::Exception(io::Exception::kNoName, job.path());
        throw io::Exception(io::Exception::kUnreadable, job.path());
    }
    return importFile(job);
}

}  // namespace

void FontImporter::setPath(const std::string& utf8Path)
{
    path_ = utf8Path;
    const size_t slash = utf8Path.find_last_of("/\\");
    folder_ = slash == std::string::npos ? std::string() : utf8Path.substr(0, slash);
    name_ = slash == std::string::npos ? utf8Path : utf8Path.substr(slash + 1);
    const size_t dot = name_.find_last_of('.');
    baseName_ = dot == std::string::npos ? name_ : name_.substr(0, dot);
    extension_ = dot == std::string::npos ? std::string() : name_.substr(dot);
}

bool FontImporter::import(const Options* newOptions, int newMode)
{
    return importFontsByExtension(*this, newOptions, newMode);
}

bool importFontsByExtension(FontImporter& job, const Options* options, int mode)
{
    if (options)
        job.options = *options;
    job.mode = mode;
    std::set<fs::path> visited;
    return importPath(job, 0, visited);
}

}  // namespace sx
