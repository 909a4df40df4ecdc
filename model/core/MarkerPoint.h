#pragma once

// bxMarkerPoint (kind 53, "MarkerPoint"): a mark along a snap or guide line
// (a hand-placed marker, an automatic one, a stem or metric mark). The
// marker keeps its position along the line, its flags and its key; the line
// computes where it lies.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

class MarkerPointImpl : public ObjectImpl {
public:
    static constexpr int Kind = 53;
    // Marker flag: the position is not changed by setters or by the line.
    static constexpr quint8 Locked = 2;

    static ObjectImpl* create() { return new MarkerPointImpl; }

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("marker"); }
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    bool readBin(LegacyBlockReader& reader) override;

    // Distance from the line's centre in font units (absolute lines) or a
    // fraction of the line's vector (relative lines).
    double position = 0;
    quint8 markerFlags = 0;
    int key = 16;  // bxSnaps::HandMarker
};

class bxMarkerPoint : public bxObject {
public:
    bxMarkerPoint() = default;
    bxMarkerPoint(const bxObject& other) : bxObject(other.type() == MarkerPointImpl::Kind ? other : bxObject()) {}

    static bxMarkerPoint create(double position = 0, uint markerFlags = 0, int key = 16);

    MarkerPointImpl* markerImpl() const;

    double position() const;
    // Nothing for a locked marker; otherwise stores and reports the change.
    void setPosition(double position) const;
    uint markerFlags() const;
    // The low 8 bits, without a change report.
    void setMarkerFlags(uint flags) const;
    uint markerFlag(uint role) const;
    void setMarkerFlag(uint role, uint flags) const;
    int key() const;
    bool isLocked() const;
    bool isStem() const;
    void setStem(bool on) const;
    // Where a selection of markers is kept is the editor's business.
    bool isSelected() const { return false; }
};
