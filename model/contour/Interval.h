#pragma once

// Interval: a stretch [t0, t1] of contour parameter that a tool keeps on a
// contour under its own key. length is always t1 - t0; copying recomputes it
// so a copy never carries a stale length.

#include <QtGlobal>

struct Interval {
    Interval() = default;
    Interval(double from, double to, quint32 k = 0) : t0(from), t1(to), length(to - from), key(k) {}
    Interval(const Interval& other) : t0(other.t0), t1(other.t1), length(other.t1 - other.t0), key(other.key) {}
    Interval& operator=(const Interval& other)
    {
        t0 = other.t0;
        t1 = other.t1;
        length = t1 - t0;
        key = other.key;
        return *this;
    }

    // The same stretch with its ends swapped (and a negative length).
    Interval reversed() const { return Interval(t1, t0, key); }

    double t0 = 0;
    double t1 = 0;
    double length = 0;
    quint32 key = 0;
};
