#pragma once

#include "engine/opentype/TagObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ot {

class ByteReader;
class ByteWriter;
class FontFile;
class Stream;

// Base of every sfnt table class. A table read from a font file starts
// undecoded (state 4) as a view of its bytes in the file; load() decodes it on
// demand. A table that was never decoded is written back byte for byte, so an
// unchanged font is rewritten with its tables untouched.
//
// Subclasses decode from a checked ByteReader over exactly the table's bytes
// and encode into a ByteWriter; the stream plumbing lives here.
class Table : public TagObject {
public:
    enum State : int {
        kCleared = 0,
        kNew = 2,        // constructed with defaults
        kRead = 3,       // decoded from bytes
        kUndecoded = 4,  // present in a file, not decoded yet
        kHeld = 5,       // bytes held in memory, not decoded yet
        kUpdated = 6,    // derived values rebuilt
        kWritten = 7,
    };

    explicit Table(uint32_t tag, FontFile* file = nullptr);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Decodes the table: from the stream, positioned at the table start (it
    // takes `length` bytes, or everything to the end of the stream when the
    // length is 0), or with none from the owning file's bytes.
    virtual void read(Stream* in = nullptr);
    // Encodes the table to the stream, or with none to the owning file's
    // output stream.
    virtual void write(Stream* out = nullptr);
    // Rebuilds derived values; the base only marks the table updated.
    virtual void update();
    // Decodes an undecoded or held table; true when the table is usable.
    // A table that fails to decode throws ot::Exception.
    virtual bool load();
    // Pads the output stream to a multiple of 4 bytes.
    virtual void pad(Stream* out = nullptr);

    // Decodes from bytes in memory (table servers, tests, fuzzers).
    void readBytes(const uint8_t* data, size_t size);
    // The bytes this table writes: its original bytes while undecoded,
    // otherwise its encoding.
    std::vector<uint8_t> bytes() const;
    // The undecoded bytes in place, without a copy; null once decoded.
    const uint8_t* undecodedBytes(size_t& size) const
    {
        size = viewSize_;
        return decoded_ ? nullptr : view_;
    }
    // Keeps bytes without decoding them (state 5); they are written as is
    // until the table is loaded.
    void holdBytes(std::vector<uint8_t> data);
    // Points the undecoded table at bytes owned by its file (state 4).
    void viewBytes(const uint8_t* data, size_t size);
    bool isDecoded() const { return decoded_; }

    uint32_t offset = 0;  // in the file it was read from
    uint32_t length = 0;
    int state = kNew;
    FontFile* file = nullptr;

protected:
    // The table's own layout. The base keeps unknown tables as bytes.
    virtual void decode(ByteReader& in);
    virtual void encode(ByteWriter& out) const;

private:
    void decodeFrom(const uint8_t* data, size_t size);

    const uint8_t* view_ = nullptr;  // undecoded bytes: in the file or in held_
    size_t viewSize_ = 0;
    std::vector<uint8_t> held_;
    bool decoded_ = false;
};

}  // namespace ot
