#pragma once

// The OpenType writer: an engine font and its style as an OpenType file
// with TrueType ('glyf') or PostScript ('CFF ') outlines.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/font/ExportOptions.h"
#include "engine/opentype/WriterOptions.h"

namespace sx {
class Font;
class Style;
struct FontFace;
}  // namespace sx

namespace ot {

class FontFile;

class Writer {
public:
    // The font and style are only read; the stream receives the file, and
    // only a complete one (nothing is written to it on failure).
    Writer(sx::Font* font, sx::Style* style, std::ostream* out);
    // For previews and web formats: the face with the writer's own option
    // record (outline flavour, hinting, curve precision), used by write().
    Writer(const sx::FontFace& face, const WriterOptions& options, std::ostream* out);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Progress: (kind 0, percent); a true result cancels the write.
    std::function<bool(int kind, int value)> progress;

    // Writes the font. With sign, an empty 'DSIG' (version 1, no
    // signatures) is added for a signer to fill. False, with the reason in
    // the engine log, when the font cannot be written or the progress
    // callback cancelled; nothing throws for bad data.
    bool write(const sx::OTExportOptions& options, bool sign);
    // The same with the options given to the face constructor.
    bool write();

    // The file written by the last successful write.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // The export options a writer option record stands for.
    static sx::OTExportOptions exportOptionsOf(const WriterOptions& options);

private:
    bool build(const sx::OTExportOptions& options, bool sign);

    sx::Font* font_;
    sx::Style* style_;
    std::ostream* out_;
    WriterOptions writerOptions_;
    std::unique_ptr<FontFile> file_;
    std::vector<uint8_t> bytes_;
};

// Writes the font to the path through a temporary file beside it ("<path>.tmp"),
// renamed over the path only when the whole font was written; on failure the
// temporary file is removed and a file already at the path stays as it was.
bool writeOpenTypeFile(Writer& writer, const std::string& path, const sx::OTExportOptions& options, bool sign);

}  // namespace ot
