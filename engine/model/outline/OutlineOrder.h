#pragma once
// Sort keys behind the canonical contour and shape orders. A key is measured
// once per element so that a sort does not re-measure outlines on every
// comparison.

#include <iterator>
#include <list>

#include "engine/model/base/Rect.h"

namespace sx {

struct Contour;
struct Shape;

struct ContourOrderKey {
    bool empty = true;
    bool open = false;
    double area = 0.0; // signed; measured for closed contours only
    double cx = 0.0, cy = 0.0; // centre of the node box

    explicit ContourOrderKey(const Contour& contour);
    bool before(const ContourOrderKey& other) const;
};

struct ShapeOrderKey {
    bool empty = true; // no contour, no picture, no picture bytes
    Rect box;          // identity matrix, node positions
    double height = 0.0, left = 0.0, cx = 0.0, cy = 0.0;

    explicit ShapeOrderKey(const Shape& shape);
    bool before(const ShapeOrderKey& other) const;
};

// Stable sort of a list by keys measured once per element.
template <class Key, class T, class Allocator>
void sortByKeys(std::list<T, Allocator>& items)
{
    struct Entry {
        Key key;
        typename std::list<T, Allocator>::iterator it;
    };
    std::list<Entry> entries;
    for (auto it = items.begin(); it != items.end(); ++it)
        entries.push_back(Entry{Key(*it), it});
    // A merge sort: safe with the orders' non-transitive position rules.
    entries.sort([](const Entry& a, const Entry& b) { return a.key.before(b.key); });
    std::list<T, Allocator> sorted;
    for (const Entry& e : entries)
        sorted.splice(sorted.end(), items, e.it);
    items.swap(sorted);
}

} // namespace sx
