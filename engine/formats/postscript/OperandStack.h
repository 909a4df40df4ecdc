#pragma once

#include <cstdint>

namespace ot {

// The operand stack of the DICT and charstring readers, with the transient
// array of the put and get operators. Every operand is held twice: as a
// real and as an integer (the real rounded half away from zero, clamped to
// 32 bits). Operators on integers read the integer view; coordinates and
// arithmetic the real view. Index 0 is the bottom.
class OperandStack {
public:
    static constexpr int kSize = 48;

    int32_t count = 0;
    int32_t intValues[kSize] = {};
    double realValues[kSize] = {};
    int32_t transientInts[kSize] = {};
    double transientReals[kSize] = {};

    // A 49th operand throws error::kCffStackOverflow.
    void push(int32_t i, double r);
    void pushInt(int32_t i) { push(i, i); }
    void pushReal(double r);

    // Popping from an empty stack throws error::kCffStackUnderflow.
    void pop(int32_t& i, double& r);
    int32_t popInt();
    double popReal();
    // Operand i - 1 places below the top (1 is the top); beyond the count
    // throws error::kCffStackUnderflow.
    double peek(int32_t i) const;
    int32_t peekInt(int32_t i) const;
    // The real of operand i from the bottom; beyond the count throws
    // error::kCffStackOverflow.
    double at(int32_t i) const;
    int32_t intAt(int32_t i) const;
    void drop(int32_t n);
    void clear() { count = 0; }

    // Index outside 0..47 throws error::kCffTransientIndex.
    void putTransient(int32_t index, int32_t i, double r);
    void getTransient(int32_t index, int32_t& i, double& r) const;

    // Rotates the top n operands by j steps, towards the top for positive j
    // ("a b c" 3 1 gives "c a b").
    void roll(int32_t n, int32_t j);
};

}  // namespace ot
