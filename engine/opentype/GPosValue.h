#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/opentype/DeviceTable.h"

namespace otl {

// Where the 16-bit placeholders of a value record's device offsets were
// written (xPla, yPla, xAdv, yAdv; 0 = none), between writing the record
// and writing its device tables.
using DeviceOffsetSlots = std::array<uint32_t, 4>;

// A GPOS value record: four adjustments, their device tables and the four
// multiple-master ids. The bit of each field in a value format is given
// beside it.
class GPosValue {
public:
    GPosValue() = default;
    GPosValue(const GPosValue& other) { *this = other; }
    GPosValue& operator=(const GPosValue& other);
    virtual ~GPosValue() = default;

    // Reads the record at `position` with the fields of `format`; device
    // offsets count from `base`. The input ends just behind the record.
    void read(ot::Stream& stream, uint32_t position, uint32_t base, uint16_t format);
    // Writes exactly the fields of `format` (a device bit without a table
    // writes a null offset) and notes the device placeholders in slots.
    void write(ot::Stream& stream, uint16_t format, DeviceOffsetSlots& slots) const;
    // Writes the noted device tables at the output position, patching their
    // offsets from base.
    void writeDevices(ot::Stream& stream, uint32_t base, const DeviceOffsetSlots& slots) const;

    // "0" when empty; the x advance alone when it is the only adjustment and
    // no delta device must be kept; otherwise the full record.
    std::ostream& writeFea(std::ostream& out) const;
    // "<xPla yPla xAdv yAdv>", with the four device tables inside when any
    // holds deltas.
    std::ostream& writeFeaRecord(std::ostream& out) const;

    // The bits of every non-zero number and present device table.
    uint16_t valueFormat() const;
    // No adjustment and no device table (the ids are not looked at).
    bool isEmpty() const;
    bool operator==(const GPosValue& other) const;
    bool operator!=(const GPosValue& other) const { return !(*this == other); }
    // By the four adjustments only.
    bool operator<(const GPosValue& other) const;
    void clear();

    DeviceTable* device(int i) const { return devices_[size_t(i)].get(); }
    // Takes ownership; null removes the table. 0 xPla, 1 yPla, 2 xAdv, 3 yAdv.
    void setDevice(int i, DeviceTable* table) { devices_[size_t(i)].reset(table); }

    int16_t xPlacement = 0;
    int16_t yPlacement = 0;
    int16_t xAdvance = 0;
    int16_t yAdvance = 0;
    uint16_t xIdPlacement = 0;
    uint16_t yIdPlacement = 0;
    uint16_t xIdAdvance = 0;
    uint16_t yIdAdvance = 0;

private:
    std::array<std::unique_ptr<DeviceTable>, 4> devices_;
};

// An anchor point: coordinates, an optional contour point (-1 = none) and
// device tables for x and y.
class AnchorTable {
public:
    AnchorTable() = default;
    AnchorTable(const AnchorTable& other) { *this = other; }
    AnchorTable& operator=(const AnchorTable& other);
    virtual ~AnchorTable() = default;

    // Reads the anchor at the absolute position (formats 1 to 3; another
    // format gives (0, 0) and nothing more).
    void read(ot::Stream& stream, uint32_t offset);
    // Format 2 with a contour point, format 3 with a device table, else 1.
    void write(ot::Stream& stream) const;
    // "<anchor x y>", with " contourpoint n", or with both device tables
    // when either holds deltas.
    std::ostream& writeFea(std::ostream& out) const;
    bool hasVariationDevice() const;
    bool operator==(const AnchorTable& other) const;
    bool operator!=(const AnchorTable& other) const { return !(*this == other); }

    int16_t x = 0;
    int16_t y = 0;
    int16_t contourPoint = -1;
    std::unique_ptr<DeviceTable> xDevice;
    std::unique_ptr<DeviceTable> yDevice;
};

// The anchors of one glyph by mark class; a slot may be empty.
class AnchorTableArray {
public:
    AnchorTableArray() = default;
    AnchorTableArray(const AnchorTableArray& other) { assign(other); }
    AnchorTableArray& operator=(const AnchorTableArray& other)
    {
        assign(other);
        return *this;
    }

    void assign(const AnchorTableArray& other);
    void clear() { slots_.clear(); }
    size_t size() const { return slots_.size(); }
    AnchorTable* at(size_t i) const { return i < slots_.size() ? slots_[i].get() : nullptr; }
    // Takes ownership; null adds an empty slot.
    void append(AnchorTable* anchor) { slots_.emplace_back(anchor); }
    void resize(size_t n) { slots_.resize(n); }
    void set(size_t i, AnchorTable* anchor);

    // The anchor of the class (or "<anchor NULL>"), " mark @", the name.
    std::ostream& writeMarkFea(std::ostream& out, int32_t classIndex,
                               const std::string& className) const;

private:
    std::vector<std::unique_ptr<AnchorTable>> slots_;
};

} // namespace otl
