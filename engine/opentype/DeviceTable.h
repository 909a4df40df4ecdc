#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <list>

namespace ot {
class Stream;
}

namespace otl {

struct DeviceDelta {
    uint16_t size = 0;  // pixels per em
    int8_t delta = 0;   // pixels
};

// A Device table: per-size pixel deltas (delta form), or the two indexes of
// a variation-index record (both 0 or more).
class DeviceTable {
public:
    virtual ~DeviceTable() = default;

    // Reads the record at the absolute position, appending its deltas. False
    // for an unknown DeltaFormat or a size range that ends before it starts
    // (nothing is read into the table then).
    bool read(ot::Stream& stream, uint32_t offset);
    // Writes the record at the current output position: the variation
    // indexes, or the deltas packed in the narrowest format (a later entry
    // for one size wins).
    void write(ot::Stream& stream) const;

    bool isVariationIndex() const { return deltaSetOuterIndex >= 0 && deltaSetInnerIndex >= 0; }
    // Differ in form, in variation indexes, or in the delta lists entry by
    // entry.
    bool operator!=(const DeviceTable& other) const;
    bool operator==(const DeviceTable& other) const { return !(*this != other); }

    void setDeltas(const std::list<DeviceDelta>& list) { deltas = list; }
    void getDeltas(std::list<DeviceDelta>& out) const { out = deltas; }

    // The feature-file form of a delta table: "<device 11 1, 12 -1>" by
    // ascending size (a later entry for one size wins); "<device NULL>" for
    // a table without deltas and for the variation-index form, which the
    // syntax cannot express.
    void writeFea(std::ostream& out) const;

    int32_t deltaSetOuterIndex = -1;
    int32_t deltaSetInnerIndex = -1;
    std::list<DeviceDelta> deltas;  // in the order added
};

// Writes "<device NULL>" for a missing table, else the table's form.
void writeFeaDevice(std::ostream& out, const DeviceTable* table);
// Whether any of the tables holds deltas that the feature-file text can carry.
bool anyDeltaDevice(std::initializer_list<const DeviceTable*> tables);

} // namespace otl
