// The import dispatcher: paths, folders, sniffing, collections and the
// web-font wrappers, with fontTools and the Debian web-font tools making
// the files.

#include "engine/formats/import/FontImporter.h"
#include "engine/formats/import/IoException.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "../../opentype/ImportOracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace sfnt_test;
namespace fs = std::filesystem;

namespace {

// A scratch folder of this test process, removed afterwards.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name) : path(scratchPath(name))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    const std::string path;
};

struct Import {
    explicit Import(const std::string& path, int faceIndex = -1) : job(path)
    {
        job.faceIndex = faceIndex;
        sx::setLogStream(&log);
        try {
            ok = job.import(nullptr, 1);
        } catch (const io::Exception& e) {
            code = e.code;
        }
        sx::setLogStream(nullptr);
    }
    sx::FontImporter job;
    std::ostringstream log;
    bool ok = false;
    int code = 0;
};

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// fontTools writes the font again with another flavour ("woff", "woff2").
void saveWithFlavor(const std::string& from, const std::string& to, const std::string& flavor)
{
    runFontTools("from fontTools.ttLib import TTFont\nf = TTFont('" + from + "')\nf.flavor = '" + flavor +
                 "'\nf.save('" + to + "')\n");
}

// Same glyph order, advances and Unicode values as the oracle.
void expectSameFont(const sx::Font& font, const OracleFont& oracle)
{
    ASSERT_EQ(size_t(font.glyphCount()), oracle.glyphs.size());
    int wrong = 0;
    size_t mapped = 0;
    for (size_t i = 0; i < oracle.glyphs.size(); ++i) {
        const sx::Glyph& g = *font.glyphs()[i];
        wrong += g.name != oracle.glyphs[i].name || int(g.width) != oracle.glyphs[i].advance;
        for (int32_t u : g.unicodes) {
            ++mapped;
            auto it = oracle.cmap.find(uint32_t(u));
            wrong += it == oracle.cmap.end() || it->second != g.name;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(mapped, oracle.cmap.size());
}

TEST(FontImporter, SplitsThePath)
{
    sx::FontImporter job;
    job.setPath("C:\\fonts/Some.Family.TTF");
    EXPECT_EQ(job.folder(), "C:\\fonts");
    EXPECT_EQ(job.name(), "Some.Family.TTF");
    EXPECT_EQ(job.baseName(), "Some.Family");
    EXPECT_EQ(job.extension(), ".TTF");
}

TEST(FontImporter, PathsWithoutAFont)
{
    ScratchFolder folder("paths");
    writeFile(folder.file("metrics.afm"), {'S', 't', 'a', 'r', 't'});
    writeFile(folder.file("drawing.svg"), {'<', 's', 'v', 'g', '>'});
    struct Case {
        std::string path;
        bool ok;
        int code;
        const char* log;
    };
    const Case cases[] = {
        {folder.path + "/.ttf", true, 0, ""},
        {folder.file("noext"), false, io::Exception::kNoName, ""},
        {folder.file("missing.ttf"), false, io::Exception::kUnreadable, ""},
        {folder.file("metrics.afm"), true, 0, ""},
        {folder.file("drawing.svg"), false, 0, "Error: reading .svg files is not supported"},
    };
    for (const Case& c : cases) {
        Import import(c.path);
        EXPECT_EQ(import.ok, c.ok) << c.path;
        EXPECT_EQ(import.code, c.code) << c.path;
        EXPECT_EQ(import.job.size(), 0u) << c.path;
        EXPECT_NE(import.log.str().find(c.log), std::string::npos) << c.path << ": " << import.log.str();
    }
}

TEST(FontImporter, WalksAFolderOnceAndSkipsMacMetadata)
{
    ScratchFolder folder("walk");
    fs::copy_file(kDejaVu, folder.file("DejaVuSans.ttf"));
    writeFile(folder.file("features.fea"), {'#'});
    fs::create_directories(folder.file("__MACOSX"));
    fs::copy_file(kDejaVu, folder.file("__MACOSX/._DejaVuSans.ttf"));
    fs::create_directories(folder.file("sub"));
    fs::create_directory_symlink("..", folder.file("sub/up"));
    fs::create_directory_symlink(folder.path, folder.file("loop"));
    Import import(folder.path);
    EXPECT_TRUE(import.ok);
    ASSERT_EQ(import.job.size(), 1u);
    EXPECT_EQ(import.job.font(0)->glyphCount(), 6253);
    EXPECT_EQ(import.job.font(0)->path, folder.file("DejaVuSans.ttf"));
    EXPECT_EQ(import.job.path(), folder.path);
}

TEST(FontImporter, SniffsWhatAFileHoldsBeforeItsExtension)
{
    ScratchFolder folder("sniff");
    saveWithFlavor(kDejaVu, folder.file("named.ttf"), "woff");
    Import import(folder.file("named.ttf"));
    EXPECT_TRUE(import.ok) << import.log.str();
    ASSERT_EQ(import.job.size(), 1u);
    EXPECT_NE(import.log.str().find("holds a WOFF font"), std::string::npos) << import.log.str();

    writeFile(folder.file("archive.ttf"), {'P', 'K', 3, 4, 0, 0, 0, 0});
    Import zip(folder.file("archive.ttf"));
    EXPECT_FALSE(zip.ok);
    EXPECT_NE(zip.log.str().find("is not supported"), std::string::npos);

    writeFile(folder.file("text.ttf"), {'h', 'e', 'l', 'l', 'o'});
    Import text(folder.file("text.ttf"));
    EXPECT_FALSE(text.ok);
    EXPECT_EQ(text.job.size(), 0u);
}

TEST(FontImporter, ReadsEveryFaceOfACollectionOrTheOneAskedFor)
{
    ScratchFolder folder("ttc");
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    runFontTools("from fontTools.ttLib import TTFont, TTCollection\nc = TTCollection()\nc.fonts = [TTFont('" +
                 std::string(kDejaVu) + "'), TTFont('" + bold + "')]\nc.save('" + folder.file("pair.ttc") + "')\n");
    Import all(folder.file("pair.ttc"));
    ASSERT_TRUE(all.ok) << all.log.str();
    ASSERT_EQ(all.job.size(), 2u);
    EXPECT_EQ(all.job.style(0)->names.ffn, "DejaVu Sans");
    EXPECT_EQ(all.job.style(1)->names.ffn, "DejaVu Sans Bold");
    expectSameFont(*all.job.font(1), oracleFont(folder.file("pair.ttc"), 1));

    Import second(folder.file("pair.ttc"), 1);
    ASSERT_EQ(second.job.size(), 1u);
    EXPECT_EQ(second.job.style(0)->names.ffn, "DejaVu Sans Bold");
    Import past(folder.file("pair.ttc"), 2);
    EXPECT_FALSE(past.ok);
}

// The same font through each wrapper, made by the Debian tools where they
// exist and by fontTools otherwise, reads like the plain file.
TEST(FontImporter, WebFontsReadLikeThePlainFont)
{
    ScratchFolder folder("web");
    const std::string ttf = folder.file("DejaVuSans.ttf");
    fs::copy_file(kDejaVu, ttf);
    ASSERT_TRUE(run("cd " + folder.path + " && sfnt2woff DejaVuSans.ttf"));
    ASSERT_TRUE(run("cd " + folder.path + " && woff2_compress DejaVuSans.ttf"));
    ASSERT_TRUE(run("(mkeot " + ttf + " > " + folder.file("DejaVuSans.eot") + ")"));
    saveWithFlavor(ttf, folder.file("fonttools.woff2"), "woff2");
    const OracleFont oracle = oracleFont(ttf);
    Import plain(ttf);
    ASSERT_EQ(plain.job.size(), 1u);
    for (const char* name : {"DejaVuSans.woff", "DejaVuSans.woff2", "DejaVuSans.eot", "fonttools.woff2"}) {
        SCOPED_TRACE(name);
        Import import(folder.file(name));
        ASSERT_TRUE(import.ok) << import.log.str();
        ASSERT_EQ(import.job.size(), 1u);
        expectSameFont(*import.job.font(0), oracle);
        // Hinting survives the glyf transform of WOFF2 and the EOT wrapping.
        EXPECT_EQ(import.job.font(0)->hinting.cvt, plain.job.font(0)->hinting.cvt);
        EXPECT_EQ(import.job.font(0)->hinting.prep, plain.job.font(0)->hinting.prep);
        EXPECT_EQ(import.job.font(0)->glyphByName("a")->trueTypeData()->instructions,
                  plain.job.font(0)->glyphByName("a")->trueTypeData()->instructions);
    }
}

}  // namespace

namespace {

// The job shows its progress, reports the outlines read and stops when the
// callback asks, with no font and the cancellation in the log.
TEST(FontImporter, ProgressShowsAndStopsTheReading)
{
    for (const char* path : {kDejaVu, kCantarell}) {
        for (int stopAt : {-1, 50}) {
            std::vector<std::pair<int, int>> calls;
            sx::FontImporter job(path);
            job.progress = [&](int kind, int value) {
                calls.emplace_back(kind, value);
                return kind == 0 && value == stopAt;
            };
            std::ostringstream log;
            sx::setLogStream(&log);
            const bool ok = job.import(nullptr, 1);
            sx::setLogStream(nullptr);
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.front(), std::make_pair(1, 1)) << path;
            EXPECT_EQ(calls.back(), std::make_pair(1, 0)) << path;
            const bool reached = std::count(calls.begin(), calls.end(), std::make_pair(0, 50)) == 1;
            EXPECT_TRUE(reached) << path;
            EXPECT_EQ(ok, stopAt < 0) << path;
            EXPECT_EQ(job.size(), stopAt < 0 ? 1u : 0u) << path;
            EXPECT_EQ(log.str().find("Operation was cancelled by user") != std::string::npos, stopAt >= 0);
        }
    }
}

}  // namespace
