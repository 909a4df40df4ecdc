#pragma once

// Visitors walk trees of model objects through their handles. Each object is
// shown to visit(); visit may set skip to keep the walk out of that object's
// children, or stop to end all further descent. Each kind walks its own
// children (ObjectImpl::accept) by calling bxObject::accept on each child,
// and after each child ends its loop when stop is set and otherwise calls
// leave(child) (see Visitor::walkChild).

#include "model/core/Object.h"

class Visitor {
public:
    explicit Visitor(int mode = 0) : m_mode(mode) {}
    virtual ~Visitor() = default;

    virtual void enter(const bxObject& object);
    virtual void visit(const bxObject& object) = 0;
    // Called after the walk of each child; the answer is what
    // walkWithEnterLeave hands back.
    virtual int leave(const bxObject& object);

    int mode() const { return m_mode; }
    bool stopped() const { return m_stop; }
    void setStop(bool stop = true) { m_stop = stop; }
    void setSkip(bool skip = true) { m_skip = skip; }
    // Reads and clears the skip flag.
    bool takeSkip();

    // Steps 2 to 5 of the walk for a valid object: visit, then descend into
    // the children unless skip or stop is set.
    void visitAndDescend(const bxObject& object);
    // For kinds walking their children: the child's walk, then false when
    // the walk is stopped (end the loop) or leave(child) and true.
    bool walkChild(const bxObject& child);

private:
    int m_mode;
    bool m_stop = false;
    bool m_skip = false;
};

// enter(object); the walk when the object is valid; leave(object), whose
// answer is returned.
int walkWithEnterLeave(Visitor& visitor, const bxObject& object);
