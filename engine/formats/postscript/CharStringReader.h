#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/formats/postscript/OperandStack.h"
#include "engine/opentype/ByteReader.h"

namespace ot {

class CffIndex;

// A cursor over DICT or charstring bytes that splits them into operands
// (pushed on its stack) and operators (returned). The program is a
// ByteReader whose size is the program's end and whose position is the
// next byte; the interpreter saves and restores it around subroutine calls.
class CharStringReader {
public:
    ByteReader program;
    OperandStack stack;

    // The bytes [0, end) with the cursor at pos (clamped to end).
    void setProgram(const uint8_t* data, size_t end, size_t pos = 0);
    // Element i of an INDEX: its data, from the element's start to its end;
    // a null program of size 0 for an INDEX without that element.
    void setToIndexElement(const CffIndex& index, uint32_t i);

    bool atEnd() const { return program.remaining() == 0; }
    // The next byte; at the end throws error::kCffProgramEnd.
    uint8_t nextByte();

    // Empties the stack, reads operands up to an operator and returns it
    // (1000 + the next byte for the escape 12); -1 at the end, with the
    // operands read so far left on the stack.
    int nextDictToken();
    // The same for charstrings, keeping the stack: 28 a 16-bit operand,
    // 255 a 16.16 fixed operand; every other byte below 32 an operator.
    int nextCharStringToken();

private:
    // Reads the operand or operator that starts with b; -2 for an operand.
    int token(uint8_t b, bool dictMode);
    void readDictReal();
    int16_t next16();
    int32_t next32();
};

}  // namespace ot
