#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/base/Rect.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/FontHinting.h"

namespace ps {
class psBuilder;
}

namespace sx {

class Font;
class Glyph;
class Style;
struct Layer;

// Writes an engine font as a Type 1 font program: the clear-text font
// dictionary, the eexec-encrypted Private dictionary with OtherSubrs, Subrs
// and CharStrings, and the closing zeros; as plain text (the encrypted part
// binary or, with ASCII, hexadecimal) or, unless downloadable, with PFB
// segment headers. Numbers are formatted locale-free. The font is never
// changed.
class Type1Writer {
public:
    // Glyphs with this many contours or nodes are not autohinted.
    static constexpr int kMaxAutohintContours = 50;
    static constexpr int kMaxAutohintNodes = 500;
    // Fonts averaging more nodes or contours per glyph get no font-wide
    // autohinting.
    static constexpr double kComplexAverageNodes = 300;
    static constexpr double kComplexAverageContours = 30;

    Type1Writer(const Style& style, const Font& font, std::ostream* out);
    ~Type1Writer();

    // Progress (kind 0, percent); a true result cancels the write.
    void setProgress(std::function<bool(uint64_t, uint64_t)> progress) { progress_ = std::move(progress); }

    // False when the stream is missing or failed (before or after the
    // write) or the progress callback cancelled; callers write to a
    // temporary file and rename it on success.
    bool write(const T1ExportOptions& options);

    const Rect& fontBoundingBox() const { return box_; }
    // Outline statistics of the glyphs written (active layers), measured
    // by the last write; the CFF writer reads them to decide on
    // subroutines.
    double averageNodes() const { return averageNodes_; }
    double averageContours() const { return averageContours_; }
    int32_t maxNodes() const { return maxNodes_; }
    int32_t maxContours() const { return maxContours_; }

    // A glyph name as Type 1 allows it: a first character outside
    // "._A-Za-z" and a later one outside "._0-9A-Za-z" become "_".
    static std::string safeName(const std::string& name);
    // Text inside "(" ")": parentheses escaped, other backslashes doubled
    // (except \n \r \t), (c) (R) (TM) for their signs, other characters
    // outside 32..126 dropped.
    static std::string postScriptString(const std::string& text);

    // The glyphs as written (font order, null where the font has none) and
    // the hinting values written, after the last write.
    const std::vector<std::unique_ptr<Glyph>>& preparedGlyphs() const { return copies_; }
    const FontHinting& preparedHinting() const { return hinting_; }

private:
    // Copies, converts and autohints the glyphs; false when cancelled.
    bool prepareGlyphs(const T1ExportOptions& options, ps::psBuilder& builder);
    // Rebuilds the layer's shapes as one shape of cubic contours.
    bool convertLayer(Layer& layer, bool round, bool keepOpenContours);
    // The hint replacement subroutines appended to subrs; each replace
    // command gets the number of its set's subroutine.
    void addHintReplacementSubrs(std::vector<std::vector<uint8_t>>& subrs, const std::string& lenIV,
                                 ps::psBuilder& builder);
    void writeOtherSubrs(bool flex);
    void text(const std::string& s);
    void line(const std::string& s) { text(s + "\n"); }
    void byte(uint8_t b);
    void rawByte(uint8_t b);
    void beginSegment(uint8_t kind);
    void endSegment();
    void writeBinary(const std::vector<uint8_t>& bytes);

    const Style& style_;
    const Font& font_;
    std::ostream* out_;
    std::function<bool(uint64_t, uint64_t)> progress_;
    Rect box_;
    double averageNodes_ = 0, averageContours_ = 0;
    int32_t maxNodes_ = 0, maxContours_ = 0;
    bool encrypting_ = false;
    bool hex_ = false;
    uint16_t r_ = 55665;
    int column_ = 0;
    std::streamoff segmentStart_ = -1;
    double upm_ = 1000;
    bool complex_ = false;
    std::vector<std::unique_ptr<Glyph>> copies_;
    // The same glyphs as plain pointers, for GlyphsR.
    std::vector<Glyph*> converted_;
    FontHinting hinting_;
};

// Writes the font to a temporary file beside path and renames it over path
// on success; on failure or cancel the temporary file is removed and an
// existing file at path stays as it was.
bool writeType1File(const std::string& path, const Style& style, const Font& font, const T1ExportOptions& options,
                    std::function<bool(uint64_t, uint64_t)> progress = {});

}  // namespace sx
