#pragma once

#include <cstdint>
#include <memory>

namespace ot {

class FontFile;
class Table;

// The one list of the tables the container knows by class: a tag listed
// there gets its own table object, any other tag the generic table that
// keeps its bytes.
std::unique_ptr<Table> makeTable(uint32_t tag, FontFile* file);

}  // namespace ot
