#pragma once

#include <cstdint>
#include <utility>

namespace sx {

// Common base of the engine's shared, reference-counted objects (fonts,
// glyphs, styles and the data attached to glyphs). Everything below them is a
// plain value record copied with its owner.
//
// A new object starts with one reference, owned by its creator. A holder that
// stores a pointer it did not create calls retain(); every holder gives its
// reference back with release(). The count is a plain integer: an object and
// everything reachable from it belong to one thread at a time.
//
// The order of the virtual operations is fixed (destructor, refCount,
// release, clone, retain); derived classes append their own after these.
class Object {
public:
    Object() = default;
    // A copy is a new object with its own single reference; the count of the
    // source is never copied.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }

    virtual ~Object();

    // Number of holders of the object.
    virtual int32_t refCount() const;

    // Drops one reference; the release that brings the count to exactly zero
    // destroys the object. Releasing an object whose count is already zero or
    // below only decrements (an over-release is the caller's error and must
    // not free the object a second time).
    virtual void release();

    // A new object of the same class with count 1, owned by the caller, or
    // null when the class cannot be copied this way (the base cannot).
    virtual Object* clone() const;

    // Adds one reference and returns the object itself.
    virtual Object* retain();

private:
    int32_t count_ = 1;
};

// Owning handle for one reference of an engine object: releases it when the
// handle goes away. adopt() takes over a reference the caller already owns
// (a new object or a clone); share() retains.
template <class T>
class Ref {
public:
    Ref() = default;
    ~Ref() { reset(); }

    static Ref adopt(T* object) { Ref r; r.ptr_ = object; return r; }
    static Ref share(T* object)
    {
        if (object)
            object->retain();
        return adopt(object);
    }

    Ref(const Ref& other) : ptr_(other.ptr_) { if (ptr_) ptr_->retain(); }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    Ref& operator=(Ref other) noexcept { std::swap(ptr_, other.ptr_); return *this; }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    // Gives up the reference without releasing it.
    T* take() { return std::exchange(ptr_, nullptr); }
    void reset()
    {
        if (T* p = std::exchange(ptr_, nullptr))
            p->release();
    }

private:
    T* ptr_ = nullptr;
};

} // namespace sx
