#pragma once

#include <cstdint>
#include <vector>

namespace webfonts {

// Lays tables out as a plain sfnt file: the offset table for the flavour,
// one directory record per table sorted by tag, the tables in the order
// added, each padded to 4 bytes. Tags are given big-endian, as the file
// holds them.
class SfntAssembler {
public:
    explicit SfntAssembler(uint32_t flavor) : flavor_(flavor) {}
    void add(uint32_t tag, std::vector<uint8_t> bytes, uint32_t checksum);
    std::vector<uint8_t> assemble() const;

private:
    struct Table {
        uint32_t tag;
        uint32_t checksum;
        std::vector<uint8_t> bytes;
    };
    uint32_t flavor_;
    std::vector<Table> tables_;
};

}  // namespace webfonts
