#include "engine/model/names/EncodingTable.h"

#include <algorithm>
#include <cstring>

namespace sx {

namespace {

bool nameLess(const EncodingEntry& a, const EncodingEntry& b)
{
    return std::strcmp(a.name, b.name) < 0;  // strcmp compares bytes as unsigned
}

} // namespace

EncodingTable::EncodingTable(const EncodingEntry* entries, size_t count, bool sortedByName)
    : entries_(entries, entries + count)
{
    if (!sortedByName)
        std::stable_sort(entries_.begin(), entries_.end(), nameLess);
    std::fill(std::begin(index_), std::end(index_), int16_t(-1));
    for (size_t i = 0; i < entries_.size(); ++i)
        index_[entries_[i].code] = static_cast<int16_t>(i);
}

std::string EncodingTable::nameOfCode(int32_t code) const
{
    if (code < 0 || code > 255 || index_[code] < 0)
        return std::string();
    return entries_[index_[code]].name;
}

int32_t EncodingTable::codeOfName(const std::string& name) const
{
    const EncodingEntry key{name.c_str(), 0};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, nameLess);
    if (it == entries_.end() || name != it->name)
        return -1;
    return it->code;
}

} // namespace sx
