#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace ot {

class FontFile;

// Where the OpenType reader gets its tables: the bytes of the table with a
// tag (null when absent; the pointer is valid until the next call or the
// server's end) and whether such a table exists.
class TableServer {
public:
    virtual ~TableServer();
    virtual const uint8_t* table(uint32_t tag, int32_t& size) = 0;
    virtual bool hasTable(uint32_t tag) = 0;
    // Every tag the server holds, in the source's table order (the reader
    // keeps the tables it does not decode); empty when it cannot tell.
    virtual std::vector<uint32_t> tableTags();
};

// Serves the tables of a loaded font file (a plain font or one face of a
// collection, which FontFile opens at the face's directory offset): an
// undecoded table's bytes where the file holds them, a decoded one's
// current encoding.
class FileTableServer : public TableServer {
public:
    explicit FileTableServer(FontFile& file) : file_(file) {}
    const uint8_t* table(uint32_t tag, int32_t& size) override;
    bool hasTable(uint32_t tag) override;
    std::vector<uint32_t> tableTags() override;

private:
    FontFile& file_;
    std::vector<uint8_t> buffer_;
};

// Tables handed over one by one as bytes (tests, fonts built in memory).
class MemoryTableServer : public TableServer {
public:
    void add(uint32_t tag, std::vector<uint8_t> bytes) { tables_[tag] = std::move(bytes); }
    const uint8_t* table(uint32_t tag, int32_t& size) override;
    bool hasTable(uint32_t tag) override;
    std::vector<uint32_t> tableTags() override;

private:
    std::map<uint32_t, std::vector<uint8_t>> tables_;
};

}  // namespace ot
