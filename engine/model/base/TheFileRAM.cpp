#include "engine/model/base/TheFileRAM.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace sx {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

bool fitsSize(int64_t n)
{
    return n >= 0 && n <= TheFileRAM::kMaxCapacity && uint64_t(n) <= std::numeric_limits<size_t>::max();
}

} // namespace

TheFileRAM::TheFileRAM(int64_t capacity)
{
    capacity_ = std::max<int64_t>(capacity, 0);
    // At least one byte, so that a zero capacity is still a live buffer.
    data_ = fitsSize(capacity_) ? static_cast<uint8_t*>(std::malloc(size_t(std::max<int64_t>(capacity_, 1))))
                                : nullptr;
    if (!data_) {
        capacity_ = 0;
        status = -1;
    }
}

TheFileRAM::~TheFileRAM()
{
    std::free(data_);
}

bool TheFileRAM::reserve(int64_t end, int64_t grow)
{
    if (capacity_ >= end)
        return true;
    if (grow > kMax - capacity_) {
        status = -1;
        return false;
    }
    const int64_t wanted = std::max(capacity_ + grow, end);
    void* bigger = fitsSize(wanted) ? std::realloc(data_, size_t(wanted)) : nullptr;
    if (!bigger) {
        status = -1;
        return false;
    }
    data_ = static_cast<uint8_t*>(bigger);
    capacity_ = wanted;
    return true;
}

void TheFileRAM::fillGap()
{
    if (position_ > length_)
        std::memset(data_ + length_, 0, size_t(position_ - length_));
}

int64_t TheFileRAM::write(const void* bytes, int64_t n)
{
    if (!data_ || n <= 0 || !bytes)
        return 0;
    if (n > kMax - position_) {
        status = -1;
        return 0;
    }
    if (!reserve(position_ + n, n >= kGrowStep ? n : kGrowStep))
        return 0;
    fillGap();
    std::memcpy(data_ + position_, bytes, size_t(n));
    position_ += n;
    length_ = std::max(length_, position_);
    return n;
}

int64_t TheFileRAM::read(void* bytes, int64_t n)
{
    if (!data_ || n <= 0)
        return 0;
    const int64_t m = std::min(n, length_ - position_);
    if (m < 1) {
        status = 1;
        return 0;
    }
    if (bytes)
        std::memcpy(bytes, data_ + position_, size_t(m));
    position_ += m;
    return m;
}

int TheFileRAM::getByte()
{
    if (!data_ || position_ >= length_)
        return -1;
    return data_[position_++];
}

int TheFileRAM::putByte(uint8_t b)
{
    if (!data_ || position_ == kMax)
        return 0;
    if (!reserve(position_ + 1, kGrowStep))
        return 0;
    fillGap();
    data_[position_++] = b;
    length_ = std::max(length_, position_);
    return 1;
}

int64_t TheFileRAM::seek(int64_t offset, int whence)
{
    if (!data_)
        return 0;
    int64_t base;
    switch (whence) {
    case 0:
        base = 0;
        break;
    case 1:
        base = position_;
        break;
    case 2:
        base = length_;
        break;
    default:
        return position_;
    }
    // Saturating base + offset, then kept within 0 .. capacity.
    int64_t target;
    if (offset > 0 && base > kMax - offset)
        target = kMax;
    else if (offset < 0 && base < std::numeric_limits<int64_t>::min() - offset)
        target = 0;
    else
        target = base + offset;
    position_ = std::clamp<int64_t>(target, 0, capacity_);
    return position_;
}

} // namespace sx
