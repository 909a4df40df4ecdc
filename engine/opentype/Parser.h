#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace sx {
struct FontFace;
class FontNames;
struct OTImportOptions;
}  // namespace sx

namespace ot {

class FontFile;
class Stream;
class TableServer;

// The OpenType reader of one sfnt face: over a stream (a plain font at
// offset 0, or a face of a collection at its directory offset) or over a
// table server. It reads a face's names, or the whole face into the engine
// (readOpenTypeFace does the work).
class Parser {
public:
    // face: the engine face that receives what is read (may be null while
    // only names are read). flags: reserved, 0.
    Parser(sx::FontFace* face, Stream& in, uint64_t directoryOffset, int flags);
    Parser(sx::FontFace* face, TableServer& server);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Reads 'head', 'name' and, when present, 'OS/2', and fills the record
    // (cleared first): family = typographic family (name ID 16), else the
    // family (ID 1); style = typographic subfamily (17), else the subfamily
    // (2); full = the full name (4); weight and width classes and the italic
    // and bold flags from 'OS/2' (or 'head' macStyle without it). False when
    // the face has no 'head' or 'name' table or a table is malformed; the
    // reader's error goes to the engine's log stream.
    bool readNames(sx::FontNames& names);

    // Reads the whole face into a new font and style and puts them in the
    // face given at construction (its old font and style are let go).
    // False, with the error in the engine's log, when the face cannot be
    // read; the face is then left as it was. Cancellation through progress
    // throws ot::Exception error::kCancelled.
    bool read(const sx::OTImportOptions& options,
              const std::function<bool(int kind, int value)>& progress = {});

private:
    void readNamesOrThrow(sx::FontNames& names);
    void open();

    sx::FontFace* face_;
    Stream* stream_ = nullptr;
    uint64_t directoryOffset_ = 0;
    TableServer* server_ = nullptr;
    std::unique_ptr<FontFile> file_;
    std::unique_ptr<TableServer> ownServer_;
};

}  // namespace ot
