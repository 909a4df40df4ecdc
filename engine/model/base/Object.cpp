#include "engine/model/base/Object.h"

namespace sx {

Object::~Object() = default;

int32_t Object::refCount() const
{
    return count_;
}

void Object::release()
{
    if (count_ <= 0) {
        --count_;
        return;
    }
    if (--count_ == 0)
        delete this;
}

Object* Object::clone() const
{
    return nullptr;
}

Object* Object::retain()
{
    ++count_;
    return this;
}

} // namespace sx
