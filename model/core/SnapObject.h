#pragma once

// Snap objects: model objects that drawing and moving snap to (guide lines
// and their base, the snap line, and the snap nodes and points of the
// snapping tools). They share a snap style (what kind of guide or smart snap
// the object is), a word of snap flags, hint and zone marks, the host object
// that holds them and a list of linked elements.

#include "model/core/HistObject.h"
#include "model/core/Object.h"

#include <QList>
#include <QPointF>
#include <QString>

// The scripting constants of snapping ("snap object constants").
struct bxSnaps {
    enum SnapMode { NoMode = 0, Point = 1, BeamAll = 2, AllModes = 3 };
    enum SnapStyle {
        NoStyle = 0,
        StyleAutoSnapPoint = 1,
        StyleSnapPoint = 2,
        StyleCloseSnapPoint = 3,
        StyleMetricSnapPoint = 4,
        StyleBackSnapPoint = 5,
        StyleBeamsSnapPoint = 6,
    };
    enum FastGuidelines { FastGuidelines_90 = 90, FastGuidelines_45 = 45, FastGuidelines_15 = 15, FastGuidelines_5 = 5 };
    enum ViewMode { Hidden = 0, ShowPermanent = 1, ShowTemporary = 2, ShowAll = 3 };
    enum MarkerFlags : unsigned { FillsShape = 16, LeftMetric = 32, RightMetric = 64 };
    enum MarkerKey { UndefinedMarker = 0, HandMarker = 16, AutoMarker = 32, AnyKeyMarker = 48 };
    enum SnapLineFlags : unsigned {
        ShortGuideline = 0x40000,
        NoOrdinates = 0,
        Vector = 0x1000,
        Horizontal = 0x2000,
        Vertical = 0x4000,
        HorzVert = 0x6000,
        RoleOrdinates = 0x7000,
        Basic = 0,
        Auto = 0x20,
        RoleView = 0x30,
        Width = 0,
        Coordinate = 0x40,
        AbsoluteMarkersPos = 0x80,
        RoleMeasures = 0xC0,
        AscLine = 0x12040,
        DscLine = 0x22040,
        NullLine = 0x32040,
    };
    enum SnapAngleMode { AngleAbsolute = 1, AngleVector = 2 };
};

// The kinds of guides and smart snaps.
enum SnapObjectsStyle {
    gsUndefined = 0,
    gsGlyphMask = 256,
    gsPageGuideline = 257,
    gsGlyphGuideline = 258,
    gsCustomFontGuideline = 259,
    gsBasicFontGuideline = 260,
    gsShapeGuideline = 261,
    gsSmartMask = 512,
    gsSmartPosition = 513,
    gsSmartDirection = 514,
    gsSmartBounds = 515,
    gsSmartGrid = 516,
    gsSmartStem = 517,
};

// Identity of a snap object for the snapping tools' hash tables.
using SnapHashCode = quint64;

class SnapObjectImpl : public HistObjectImpl {
public:
    // Base release, then the host is let go.
    void release() override;
    // Common fields: "snap_style", "hint_guideline", "zone_guideline".
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // The block form has no common fields; a save that accepts history
    // accepts the object's current state.
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    // Legacy stream: one integer packing hint (bit 1), zone (bit 0) and the
    // style (the bits from 4 up).
    bool readBin(LegacyBlockReader& reader) override;

    virtual SnapHashCode getHashCode() const { return SnapHashCode(quintptr(this)); }
    virtual void reset() {}
    virtual bool isExluded() const { return false; }
    // Distance and offset from a point to the object; the base snaps to
    // nothing (a huge distance, no offset).
    virtual double distanceTo(const QPointF& point, uint mode) const;
    virtual QPointF offsetTo(const QPointF& point, uint mode) const;
    // A value the snapping tools hand to the object; the base ignores it.
    virtual void setSnapParameter(double) {}
    virtual void setZone(bool on);
    virtual void setHint(bool on);

    // Hint, zone and style packed as the block and legacy forms store them.
    quint32 packedMarks() const;
    void unpackMarks(quint32 value);

    // The host: weak (the host holds the object), and answered only while the
    // host still depends on the object, so a host that went away reads null.
    // Setting a host makes it depend on the object and lets the previous
    // host go.
    bxObject host() const;
    void setHost(const bxObject& host);

    int style = 0;
    bool isInUse = false;
    quint32 snapFlags = 0;
    int markersStructVersion = 1;
    bool isHint = false;
    bool isZone = false;
    QList<bxObject> linkedElements;

private:
    bxObject m_host;
};

class bxSnapObject : public bxObject {
public:
    bxSnapObject() = default;
    bxSnapObject(const bxObject& other) : bxObject(dynamic_cast<SnapObjectImpl*>(other.impl()) ? other : bxObject()) {}

    SnapObjectImpl* snapImpl() const;

    int style() const;
    quint32 snapFlags() const;
    // snapFlags AND role.
    quint32 snapFlag(quint32 role) const;
    void setSnapFlags(quint32 flags) const;
    // The role's bits become the given ones; reports the change.
    void setSnapFlag(quint32 role, quint32 flags) const;
    // Sets or clears the role's bits without a change report.
    void setSnapFlagValue(quint32 role, bool on) const;
    int markersStructVersion() const;
    bool isInUse() const;
    void setInUse(bool on) const;
    bool isZone() const;
    bool isHint() const;
    void setZone(bool on) const;
    void setHint(bool on) const;
    bool isPassive() const;
    bool isExluded() const;
    double distanceTo(const QPointF& point, uint mode) const;
    QPointF offsetTo(const QPointF& point, uint mode) const;
    SnapHashCode getHashCode() const;
    void reset() const;

    bxObject host() const;
    void setHost(const bxObject& host) const;
    QList<bxObject> linkedElements() const;
    void addLinkedElement(const bxObject& element) const;
    bool removeLinkedElement(const bxObject& element) const;
    // The live linked elements and element data that prepare their
    // transformation data successfully.
    void prepareLinkedElements(QList<bxObject>& out) const;
    void resetLinkedElements() const;

    // Short names ("Glyph" for 258); empty for other values; styleFromName is
    // the inverse (0 for an unknown text).
    static QString styleName(int style);
    static int styleFromName(const QString& name);
    // The names stored in "snap_style" ("GlyphGuideline" for 258).
    static QString storedStyleName(int style);
    static int styleFromStoredName(const QString& name);
};
