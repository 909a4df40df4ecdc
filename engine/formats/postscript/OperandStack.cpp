#include "engine/formats/postscript/OperandStack.h"

#include "engine/curves/Numerics.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

namespace ot {

void OperandStack::push(int32_t i, double r)
{
    if (count >= kSize)
        throw Exception(error::kCffStackOverflow);
    intValues[count] = i;
    realValues[count] = r;
    ++count;
}

void OperandStack::pushReal(double r)
{
    push(sx::roundHalfAway(r), r);
}

void OperandStack::pop(int32_t& i, double& r)
{
    if (count <= 0)
        throw Exception(error::kCffStackUnderflow);
    --count;
    i = intValues[count];
    r = realValues[count];
}

int32_t OperandStack::popInt()
{
    int32_t i;
    double r;
    pop(i, r);
    return i;
}

double OperandStack::popReal()
{
    int32_t i;
    double r;
    pop(i, r);
    return r;
}

double OperandStack::peek(int32_t i) const
{
    if (i < 1 || i > count)
        throw Exception(error::kCffStackUnderflow);
    return realValues[count - i];
}

int32_t OperandStack::peekInt(int32_t i) const
{
    if (i < 1 || i > count)
        throw Exception(error::kCffStackUnderflow);
    return intValues[count - i];
}

double OperandStack::at(int32_t i) const
{
    if (i < 0 || i >= count)
        throw Exception(error::kCffStackOverflow);
    return realValues[i];
}

int32_t OperandStack::intAt(int32_t i) const
{
    if (i < 0 || i >= count)
        throw Exception(error::kCffStackOverflow);
    return intValues[i];
}

void OperandStack::drop(int32_t n)
{
    if (n < 0 || n > count)
        throw Exception(error::kCffStackUnderflow);
    count -= n;
}

void OperandStack::putTransient(int32_t index, int32_t i, double r)
{
    if (index < 0 || index >= kSize)
        throw Exception(error::kCffTransientIndex);
    transientInts[index] = i;
    transientReals[index] = r;
}

void OperandStack::getTransient(int32_t index, int32_t& i, double& r) const
{
    if (index < 0 || index >= kSize)
        throw Exception(error::kCffTransientIndex);
    i = transientInts[index];
    r = transientReals[index];
}

void OperandStack::roll(int32_t n, int32_t j)
{
    if (n < 0)
        throw Exception(error::kCffNegativeRoll);
    if (n > count)
        throw Exception(error::kCffStackUnderflow);
    if (n < 2)
        return;
    int32_t shift = j % n;
    if (shift < 0)
        shift += n;
    if (shift == 0)
        return;
    int32_t base = count - n;
    int32_t ints[kSize];
    double reals[kSize];
    for (int32_t k = 0; k < n; ++k) {
        ints[(k + shift) % n] = intValues[base + k];
        reals[(k + shift) % n] = realValues[base + k];
    }
    for (int32_t k = 0; k < n; ++k) {
        intValues[base + k] = ints[k];
        realValues[base + k] = reals[k];
    }
}

}  // namespace ot
