#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/opentype/Table.h"

namespace sx {
class Glyph;
struct OTExportOptions;
}  // namespace sx

namespace ot {

class Stream;

// One sfnt font: its table directory and its tables, read from a file (or a
// face of a collection) and written back with a fresh directory, checksums
// and checkSumAdjustment.
//
// Loading checks the directory before any table is touched: the magic, a
// table count of 1 to 256 whose records fit in the file, every record's
// offset + length inside the file (64-bit sums), no tag twice and a 'head'
// table. Tables stay undecoded views of the file's bytes until they are
// loaded, so an unchanged font is rewritten table for table byte-equal.
class FontFile {
public:
    static constexpr uint32_t kTrueTypeVersion = 0x00010000;

    // An empty font to be built table by table (TrueType flavour).
    FontFile();
    // Loads the font whose table directory starts at `directoryOffset` of
    // the input (0 for a plain font, a face offset inside a collection).
    // The input stays the file's input stream. Throws ot::Exception.
    explicit FontFile(Stream& in, uint64_t directoryOffset = 0);
    // The same over bytes already in memory.
    explicit FontFile(std::vector<uint8_t> bytes, uint64_t directoryOffset = 0);
    // The same over bytes shared with others (the faces of one collection).
    FontFile(std::shared_ptr<const std::vector<uint8_t>> bytes, uint64_t directoryOffset);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // 0x00010000 for TrueType outlines, "OTTO" for CFF.
    uint32_t sfntVersion() const { return sfntVersion_; }
    void setSfntVersion(uint32_t v) { sfntVersion_ = v; }
    bool isCff() const;

    // The table with that tag, or null. The table may still be undecoded:
    // call load() on it, or use loaded().
    Table* table(uint32_t tag) const;
    // The table decoded and cast to its class; null when absent or of
    // another class. Decoding errors throw ot::Exception.
    template <class T>
    T* loaded(uint32_t tag) const;

    // Tags in the order the tables are laid out when written: for a file
    // read, the order of the tables in it.
    const std::vector<uint32_t>& tableOrder() const { return order_; }

    // Adds a table, or puts it in place of the table with the same tag,
    // which keeps its place in the order; a new tag joins the end.
    Table& addTable(std::unique_ptr<Table> table);
    // Adds a table from its bytes, held undecoded (state 5) and typed by its
    // tag, so it can be loaded later.
    Table& addTableFromBytes(uint32_t tag, std::vector<uint8_t> bytes);
    bool removeTable(uint32_t tag);

    // Gives the font a new 'DSIG' table whose only signature holds the
    // PKCS#7 octets, in place of the old one (its signatures are dropped).
    void addDsigSignature(const std::vector<uint8_t>& pkcs7);

    // Writes the whole font: directory sorted by tag, tables in table order
    // padded to 4 bytes, record checksums and the 'head' checkSumAdjustment
    // that makes the file sum 0xB1B0AFBA. Throws ot::Exception when there is
    // no 'head' table or no output. Returns false when the progress callback
    // asked to stop.
    bool write(Stream& out);
    bool write();
    // The same into memory.
    bool writeToBytes(std::vector<uint8_t>& out);

    Stream* input() const { return input_; }
    Stream* output() const { return output_; }
    void setOutput(Stream* out) { output_ = out; }

    // The whole input in memory (tables read from the file view into it).
    const std::vector<uint8_t>& fileBytes() const { return *data_; }

    // Export options of the writer that builds this font (may be null).
    const sx::OTExportOptions* exportOptions = nullptr;
    // The glyphs being written, in glyph-id order (tables that update from
    // the glyphs, such as OS/2, walk it); not owned.
    std::vector<sx::Glyph*> glyphs;
    // Progress: (kind 0, value) per step; a true result asks to stop.
    std::function<bool(int kind, int value)> progress;

    // Offsets of the faces of a collection ("ttcf" header: 1 to 256 faces,
    // the offset list and each face's directory inside the data). Throws
    // ot::Exception.
    static std::vector<uint32_t> collectionFaceOffsets(const uint8_t* data, size_t size);
    // True when the data starts with the collection tag "ttcf".
    static bool isCollection(const uint8_t* data, size_t size);

private:
    void load(uint64_t directoryOffset);
    std::vector<uint8_t> assemble(bool& cancelled);

    uint32_t sfntVersion_ = kTrueTypeVersion;
    std::shared_ptr<const std::vector<uint8_t>> data_;
    std::map<uint32_t, std::unique_ptr<Table>> tables_;
    std::vector<uint32_t> order_;
    Stream* input_ = nullptr;
    Stream* output_ = nullptr;
};

template <class T>
T* FontFile::loaded(uint32_t tag) const
{
    T* t = dynamic_cast<T*>(table(tag));
    if (t && !t->load())
        return nullptr;
    return t;
}

}  // namespace ot
