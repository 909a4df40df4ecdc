#pragma once

#include <cstdint>
#include <vector>

namespace ps {

// The byte buffer in which the PostScript writers assemble binary programs:
// Type 1 charstrings (before encryption), Type 2 (CFF) charstrings and CFF
// DICT data. Operators and numbers go in through the encoding of the mode,
// so the writers never deal with byte forms. Neither flag set is Type 1
// mode; at most one is set.
//
// A number the mode cannot hold (a Type 2 integer outside 16 bits, NaN or
// infinity, a value beyond 32 bits) throws ot::Exception
// error::kCffNumberRange rather than writing a wrong number.
class CharStringEncoder {
public:
    int32_t precision = 0; // 0 rounds non-integral numbers; 1 to 3 keep fractions
    bool type2 = false;    // Type 2 charstring mode
    bool dict = false;     // CFF DICT mode
    std::vector<uint8_t> bytes;

    // Clears both flags and the bytes (keeping their storage) and sets the
    // precision; the caller then sets the mode flag it needs.
    void reset(int32_t newPrecision);

    // The first n characters of "123456789" (the lenIV bytes of Type 1).
    void writeLeadingBytes(int n);
    void writeByte(int b);
    // Nothing for op < 0; 12 and op - 1000 for op >= 1000.
    void writeOperator(int op);
    void writeInteger(int32_t v);
    // Type 1: writeInteger of v as a signed 16-bit value; other modes: 28,
    // then the 16-bit value.
    void writeShortInteger(int32_t v);
    void writeReal(double x);

private:
    void append(uint8_t b);
    void append32(uint32_t v);
};

// Nothing when x equals the default; else writeReal and writeOperator.
void writeDictValue(CharStringEncoder& encoder, double x, double defaultValue, int op);
// Each value minus the one before (the first minus 0), then the operator;
// nothing at all for an empty list.
void writeDictDeltaArray(CharStringEncoder& encoder, const std::vector<double>& values, int op);
// Bytes of writeInteger in DICT mode: 1, 2, 3 or 5.
int dictIntegerSize(int32_t v);
// Bytes of a number in a Type 2 charstring: 5 for a fraction, else 1, 2 or 3.
int charStringNumberSize(double x);

}  // namespace ps
