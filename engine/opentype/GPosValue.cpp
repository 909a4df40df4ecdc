#include "engine/opentype/GPosValue.h"

#include <ostream>

#include "engine/opentype/Stream.h"

namespace otl {

namespace {

bool sameDevice(const DeviceTable* a, const DeviceTable* b)
{
    if (!a || !b)
        return !a && !b;
    return !(*a != *b);
}

void copyDevice(std::unique_ptr<DeviceTable>& to, const DeviceTable* from)
{
    if (!from)
        to.reset();
    else if (to)
        *to = *from;
    else
        to.reset(new DeviceTable(*from));
}

// Reads a device table at base + offset into the slot; a record that is not
// understood leaves the slot empty.
void readDevice(ot::Stream& stream, std::unique_ptr<DeviceTable>& slot, uint32_t at)
{
    slot.reset(new DeviceTable);
    if (!slot->read(stream, at))
        slot.reset();
}

} // namespace

GPosValue& GPosValue::operator=(const GPosValue& other)
{
    if (&other == this)
        return *this;
    xPlacement = other.xPlacement;
    yPlacement = other.yPlacement;
    xAdvance = other.xAdvance;
    yAdvance = other.yAdvance;
    for (size_t i = 0; i < 4; ++i)
        copyDevice(devices_[i], other.devices_[i].get());
    xIdPlacement = other.xIdPlacement;
    yIdPlacement = other.yIdPlacement;
    xIdAdvance = other.xIdAdvance;
    yIdAdvance = other.yIdAdvance;
    return *this;
}

void GPosValue::clear() { *this = GPosValue(); }

void GPosValue::read(ot::Stream& stream, uint32_t position, uint32_t base, uint16_t format)
{
    clear();
    stream.seekInput(position);
    int16_t* adjustments[4] = {&xPlacement, &yPlacement, &xAdvance, &yAdvance};
    uint16_t* ids[4] = {&xIdPlacement, &yIdPlacement, &xIdAdvance, &yIdAdvance};
    uint16_t offsets[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (format & (1u << i))
            *adjustments[i] = stream.readInt16();
    for (int i = 0; i < 4; ++i)
        if (format & (0x10u << i))
            offsets[i] = stream.readUInt16();
    for (int i = 0; i < 4; ++i)
        if (format & (0x100u << i))
            *ids[i] = stream.readUInt16();
    const uint32_t behind = stream.inputPosition();
    for (size_t i = 0; i < 4; ++i)
        if (offsets[i])
            readDevice(stream, devices_[i], base + offsets[i]);
    stream.seekInput(behind);
}

void GPosValue::write(ot::Stream& stream, uint16_t format, DeviceOffsetSlots& slots) const
{
    slots = {0, 0, 0, 0};
    const int16_t adjustments[4] = {xPlacement, yPlacement, xAdvance, yAdvance};
    const uint16_t ids[4] = {xIdPlacement, yIdPlacement, xIdAdvance, yIdAdvance};
    for (int i = 0; i < 4; ++i)
        if (format & (1u << i))
            stream.writeInt16(adjustments[i]);
    for (size_t i = 0; i < 4; ++i)
        if (format & (0x10u << i)) {
            if (devices_[i])
                slots[i] = static_cast<uint32_t>(stream.outputPosition());
            stream.writeUInt16(0);
        }
    for (int i = 0; i < 4; ++i)
        if (format & (0x100u << i))
            stream.writeUInt16(ids[i]);
}

void GPosValue::writeDevices(ot::Stream& stream, uint32_t base, const DeviceOffsetSlots& slots) const
{
    for (size_t i = 0; i < 4; ++i)
        if (slots[i] && devices_[i]) {
            stream.patchOffset16(base, slots[i]);
            devices_[i]->write(stream);
        }
}

std::ostream& GPosValue::writeFea(std::ostream& out) const
{
    if (isEmpty())
        return out << 0;
    if (xPlacement == 0 && yPlacement == 0 && yAdvance == 0
        && !anyDeltaDevice({device(0), device(1), device(2), device(3)}))
        return out << xAdvance;
    return writeFeaRecord(out);
}

std::ostream& GPosValue::writeFeaRecord(std::ostream& out) const
{
    out << '<' << xPlacement << ' ' << yPlacement << ' ' << xAdvance << ' ' << yAdvance;
    if (anyDeltaDevice({device(0), device(1), device(2), device(3)}))
        for (int i = 0; i < 4; ++i) {
            out << ' ';
            writeFeaDevice(out, device(i));
        }
    return out << '>';
}

uint16_t GPosValue::valueFormat() const
{
    uint16_t format = 0;
    const int32_t numbers[8] = {xPlacement,   yPlacement,   xAdvance,   yAdvance,
                                xIdPlacement, yIdPlacement, xIdAdvance, yIdAdvance};
    for (int i = 0; i < 4; ++i) {
        if (numbers[i])
            format |= uint16_t(1u << i);
        if (devices_[size_t(i)])
            format |= uint16_t(0x10u << i);
        if (numbers[i + 4])
            format |= uint16_t(0x100u << i);
    }
    return format;
}

bool GPosValue::isEmpty() const
{
    if (xPlacement || yPlacement || xAdvance || yAdvance)
        return false;
    for (const auto& d : devices_)
        if (d)
            return false;
    return true;
}

bool GPosValue::operator==(const GPosValue& o) const
{
    if (xPlacement != o.xPlacement || yPlacement != o.yPlacement || xAdvance != o.xAdvance
        || yAdvance != o.yAdvance || xIdPlacement != o.xIdPlacement
        || yIdPlacement != o.yIdPlacement || xIdAdvance != o.xIdAdvance
        || yIdAdvance != o.yIdAdvance)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (!sameDevice(devices_[i].get(), o.devices_[i].get()))
            return false;
    return true;
}

bool GPosValue::operator<(const GPosValue& o) const
{
    if (xPlacement != o.xPlacement)
        return xPlacement < o.xPlacement;
    if (yPlacement != o.yPlacement)
        return yPlacement < o.yPlacement;
    if (xAdvance != o.xAdvance)
        return xAdvance < o.xAdvance;
    return yAdvance < o.yAdvance;
}

// ---- anchors ----

AnchorTable& AnchorTable::operator=(const AnchorTable& other)
{
    if (&other == this)
        return *this;
    x = other.x;
    y = other.y;
    contourPoint = other.contourPoint;
    copyDevice(xDevice, other.xDevice.get());
    copyDevice(yDevice, other.yDevice.get());
    return *this;
}

void AnchorTable::read(ot::Stream& stream, uint32_t offset)
{
    stream.seekInput(offset);
    const uint16_t format = stream.readUInt16();
    x = 0;
    y = 0;
    if (format < 1 || format > 3)
        return;
    x = stream.readInt16();
    y = stream.readInt16();
    if (format == 2) {
        contourPoint = static_cast<int16_t>(stream.readUInt16());
    } else if (format == 3) {
        const uint16_t xOffset = stream.readUInt16();
        const uint16_t yOffset = stream.readUInt16();
        const uint32_t behind = stream.inputPosition();
        if (xOffset)
            readDevice(stream, xDevice, offset + xOffset);
        if (yOffset)
            readDevice(stream, yDevice, offset + yOffset);
        stream.seekInput(behind);
    }
}

void AnchorTable::write(ot::Stream& stream) const
{
    const uint32_t start = static_cast<uint32_t>(stream.outputPosition());
    if (contourPoint != -1) {
        stream.writeUInt16(2);
        stream.writeInt16(x);
        stream.writeInt16(y);
        stream.writeUInt16(static_cast<uint16_t>(contourPoint));
        return;
    }
    if (!xDevice && !yDevice) {
        stream.writeUInt16(1);
        stream.writeInt16(x);
        stream.writeInt16(y);
        return;
    }
    stream.writeUInt16(3);
    stream.writeInt16(x);
    stream.writeInt16(y);
    stream.writeUInt16(0);
    stream.writeUInt16(0);
    if (xDevice) {
        stream.patchOffset16(start, start + 6);
        xDevice->write(stream);
    }
    if (yDevice) {
        stream.patchOffset16(start, start + 8);
        yDevice->write(stream);
    }
}

std::ostream& AnchorTable::writeFea(std::ostream& out) const
{
    out << "<anchor " << x << ' ' << y;
    if (contourPoint >= 0) {
        out << " contourpoint " << contourPoint;
    } else if (anyDeltaDevice({xDevice.get(), yDevice.get()})) {
        out << ' ';
        writeFeaDevice(out, xDevice.get());
        out << ' ';
        writeFeaDevice(out, yDevice.get());
    }
    return out << '>';
}

bool AnchorTable::hasVariationDevice() const
{
    return (xDevice && xDevice->isVariationIndex()) || (yDevice && yDevice->isVariationIndex());
}

bool AnchorTable::operator==(const AnchorTable& o) const
{
    return sameDevice(xDevice.get(), o.xDevice.get()) && sameDevice(yDevice.get(), o.yDevice.get())
           && x == o.x && y == o.y && contourPoint == o.contourPoint;
}

void AnchorTableArray::assign(const AnchorTableArray& other)
{
    if (&other == this)
        return;
    clear();
    for (const auto& slot : other.slots_)
        slots_.emplace_back(slot ? new AnchorTable(*slot) : nullptr);
}

void AnchorTableArray::set(size_t i, AnchorTable* anchor)
{
    if (i >= slots_.size())
        slots_.resize(i + 1);
    slots_[i].reset(anchor);
}

std::ostream& AnchorTableArray::writeMarkFea(std::ostream& out, int32_t classIndex,
                                             const std::string& className) const
{
    const AnchorTable* anchor = classIndex >= 0 ? at(size_t(classIndex)) : nullptr;
    if (anchor)
        anchor->writeFea(out);
    else
        out << "<anchor NULL>";
    return out << " mark @" << className;
}

} // namespace otl
