#include "engine/formats/webfonts/MtxLzcomp.h"

#include <algorithm>

#include "engine/formats/webfonts/MtxAdaptiveHuffman.h"
#include "engine/formats/webfonts/MtxBitWriter.h"

namespace mtx {

namespace {

// A copy's distance code is sent in 3-bit pieces, as many as the stream's
// distance ranges allow; its length in 2-bit pieces, each with a bit saying
// whether another follows. The first length piece travels in the symbol.
constexpr int kDistanceBits = 3;
constexpr int kLengthBits = 2;
constexpr int kMorePieces = 1 << kLengthBits;
constexpr int kRepeatCodes = 3;  // at the end of the symbol alphabet; this encoder does not use them
// A copy whose distance code reaches this is at least one byte longer.
constexpr size_t kFarCopy = 512;

// Match search: a 3-byte hash chain, walked to a bounded depth.
constexpr int kHashBits = 15;
constexpr int kChainDepth = 48;
constexpr size_t kMinMatch = 3;
constexpr size_t kNoPosition = size_t(-1);

int distanceRanges(size_t size)
{
    int n = 1;
    while ((size_t(1) << (kDistanceBits * n)) < size)
        ++n;
    return n;
}

uint32_t hash3(const uint8_t* p)
{
    const uint32_t v = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

class Encoder {
public:
    explicit Encoder(size_t size)
        : ranges_(distanceRanges(size)),
          symbols_(256 + (1 << (kLengthBits + 1)) * ranges_ + kRepeatCodes),
          distances_(1 << kDistanceBits),
          lengths_(1 << (kLengthBits + 1))
    {
        out_.bit(false);  // no run-length pass
        out_.value(uint32_t(size), 24);
    }

    void literal(uint8_t byte) { symbols_.encode(byte, out_); }

    // A copy of `length` bytes from `distance` bytes back; the format counts
    // the distance from the end of the copied bytes, so distance >= length.
    void copy(size_t distance, size_t length)
    {
        const size_t code = distance - length;
        size_t value = length - (code + 1 >= kFarCopy ? 3 : 2);
        int pieces = 1;
        while (value >> (kLengthBits * pieces))
            ++pieces;
        int distancePieces = 1;
        while (code >> (kDistanceBits * distancePieces))
            ++distancePieces;
        for (int i = pieces - 1; i >= 0; --i) {
            const int piece = int((value >> (kLengthBits * i)) & (kMorePieces - 1)) | (i > 0 ? kMorePieces : 0);
            if (i == pieces - 1)
                symbols_.encode(256 + (distancePieces - 1) * (kMorePieces << 1) + piece, out_);
            else
                lengths_.encode(piece, out_);
        }
        for (int i = distancePieces - 1; i >= 0; --i)
            distances_.encode(int((code >> (kDistanceBits * i)) & ((1 << kDistanceBits) - 1)), out_);
    }

    // Whether a copy can be sent at all.
    static bool fits(size_t distance, size_t length)
    {
        return distance >= length && length >= (distance - length + 1 >= kFarCopy ? 3u : 2u);
    }

    std::vector<uint8_t> finish() { return out_.finish(); }

private:
    int ranges_;
    AdaptiveHuffman symbols_;
    AdaptiveHuffman distances_;
    AdaptiveHuffman lengths_;
    BitWriter out_;
};

class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t size)
        : data_(data), size_(size), head_(size_t(1) << kHashBits, kNoPosition), previous_(size, kNoPosition)
    {
    }

    void insert(size_t pos)
    {
        if (pos + kMinMatch > size_)
            return;
        const uint32_t h = hash3(data_ + pos);
        previous_[pos] = head_[h];
        head_[h] = pos;
    }

    // The longest copy for `pos` from the positions inserted before it.
    std::pair<size_t, size_t> longest(size_t pos) const
    {
        size_t bestLength = 0;
        size_t bestDistance = 0;
        if (pos + kMinMatch > size_)
            return {0, 0};
        size_t candidate = head_[hash3(data_ + pos)];
        for (int depth = 0; depth < kChainDepth && candidate != kNoPosition; ++depth) {
            const size_t distance = pos - candidate;
            // The source may not overlap the copy.
            const size_t limit = std::min(distance, size_ - pos);
            if (limit > bestLength && data_[candidate + bestLength] == data_[pos + bestLength]) {
                size_t length = 0;
                while (length < limit && data_[candidate + length] == data_[pos + length])
                    ++length;
                if (length > bestLength && Encoder::fits(distance, length)) {
                    bestLength = length;
                    bestDistance = distance;
                }
            }
            candidate = previous_[candidate];
        }
        if (bestLength < kMinMatch)
            return {0, 0};
        return {bestDistance, bestLength};
    }

private:
    const uint8_t* data_;
    size_t size_;
    std::vector<size_t> head_;
    std::vector<size_t> previous_;
};

}  // namespace

std::vector<uint8_t> lzcompCompress(const uint8_t* data, size_t size)
{
    if (size > kMaxLzcompInput)
        throw EncodeError("a block of the font data is too large for MicroType Express");
    Encoder encoder(size);
    MatchFinder finder(data, size);
    size_t pos = 0;
    auto match = finder.longest(0);
    while (pos < size) {
        finder.insert(pos);
        // One step of lazy matching: a longer copy at the next byte wins.
        const auto next = pos + 1 < size ? finder.longest(pos + 1) : std::pair<size_t, size_t>{0, 0};
        if (match.second == 0 || next.second > match.second + 1) {
            encoder.literal(data[pos]);
            ++pos;
            match = next;
            continue;
        }
        encoder.copy(match.first, match.second);
        for (size_t i = pos + 1; i < pos + match.second; ++i)
            finder.insert(i);
        pos += match.second;
        match = pos < size ? finder.longest(pos) : std::pair<size_t, size_t>{0, 0};
    }
    return encoder.finish();
}

}  // namespace mtx
