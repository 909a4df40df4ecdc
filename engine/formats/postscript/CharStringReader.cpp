#include "engine/formats/postscript/CharStringReader.h"

#include "engine/formats/postscript/CffIndex.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ot {

namespace {

constexpr int kOperand = -2;
constexpr int kMaxNibbles = 64;
constexpr size_t kMaxRealText = 128;

}  // namespace

void CharStringReader::setProgram(const uint8_t* data, size_t end, size_t pos)
{
    program = ByteReader(data, data ? end : 0);
    program.seek(pos < program.size() ? pos : program.size());
}

void CharStringReader::setToIndexElement(const CffIndex& index, uint32_t i)
{
    if (i >= index.count() || index.data.empty()) {
        setProgram(nullptr, 0);
        return;
    }
    setProgram(index.data.data(), index.elementEnd(i), index.elementStart(i));
}

uint8_t CharStringReader::nextByte()
{
    if (program.remaining() == 0)
        throw Exception(error::kCffProgramEnd);
    return program.u8();
}

int16_t CharStringReader::next16()
{
    if (program.remaining() < 2)
        throw Exception(error::kCffProgramEnd);
    return program.i16();
}

int32_t CharStringReader::next32()
{
    if (program.remaining() < 4)
        throw Exception(error::kCffProgramEnd);
    return program.i32();
}

void CharStringReader::readDictReal()
{
    std::string text;
    int nibbles = 0;
    for (;;) {
        uint8_t b = nextByte();
        for (int half = 0; half < 2; ++half) {
            uint8_t n = half == 0 ? uint8_t(b >> 4) : uint8_t(b & 0xf);
            if (n == 0xf) {
                double value = 0;
                const char* first = text.data();
                const char* last = first + text.size();
                // from_chars takes no leading '+' and reads ".5" as strtod
                // does, whatever the process locale.
                std::from_chars(first, last, value, std::chars_format::general);
                if (!std::isfinite(value))
                    value = 0;
                double scaled = value * 10000000.0;
                if (std::fabs(scaled) < 9e15) {
                    scaled = scaled > 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
                    value = scaled / 10000000.0;
                }
                stack.pushReal(value);
                return;
            }
            if (++nibbles > kMaxNibbles)
                throw Exception(error::kCffRealTooLong);
            if (n <= 9)
                text += char('0' + n);
            else if (n == 0xa)
                text += '.';
            else if (n == 0xb)
                text += 'E';
            else if (n == 0xc)
                text += "E-";
            else if (n == 0xe)
                text += '-';
            if (text.size() > kMaxRealText)
                throw Exception(error::kCffRealTooLong);
        }
    }
}

int CharStringReader::token(uint8_t b, bool dictMode)
{
    if (b >= 32 && b <= 246) {
        stack.pushInt(int32_t(b) - 139);
    } else if (b >= 247 && b <= 250) {
        stack.pushInt((int32_t(b) - 247) * 256 + nextByte() + 108);
    } else if (b >= 251 && b <= 254) {
        stack.pushInt(-(int32_t(b) - 251) * 256 - nextByte() - 108);
    } else if (b == 28) {
        stack.pushInt(next16());
    } else if (b == 255) {
        if (dictMode)
            stack.pushInt(next32());
        else
            stack.pushReal(next32() / 65536.0);
    } else if (b == 12) {
        return 1000 + nextByte();
    } else if (dictMode && b == 29) {
        stack.pushInt(next32());
    } else if (dictMode && b == 30) {
        readDictReal();
    } else if (dictMode && b == 31) {
        // reserved, skipped
    } else {
        return b;
    }
    return kOperand;
}

int CharStringReader::nextDictToken()
{
    stack.clear();
    while (!atEnd()) {
        int op = token(nextByte(), true);
        if (op != kOperand)
            return op;
    }
    return -1;
}

int CharStringReader::nextCharStringToken()
{
    while (!atEnd()) {
        int op = token(nextByte(), false);
        if (op != kOperand)
            return op;
    }
    return -1;
}

}  // namespace ot
