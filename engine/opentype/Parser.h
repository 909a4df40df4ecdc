#pragma once

#include <cstdint>
#include <memory>

namespace sx {
class FontFace;
class FontNames;
}  // namespace sx

namespace ot {

class FontFile;
class Stream;
class TableServer;

// The OpenType reader of one sfnt face: over a stream (a plain font at
// offset 0, or a face of a collection at its directory offset) or over a
// table server. So far it reads a face's names; the importer grows on it.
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
