// The package's small operations: fields of the package and of its current
// master, engine style values, glyph look-ups and the mark offset.

#include "model/package/Package.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/FeaClasses.h"
#include "engine/model/kerning/Kerning.h"
#include "model/core/PinPoint.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/package/PackageGuideline.h"

namespace {

sx::Style* engineStyle(const PackageImpl* p)
{
    const sx::FontFace* face = p ? p->existingSxPackage() : nullptr;
    return face ? face->style : nullptr;
}

sx::Font* engineFont(const PackageImpl* p)
{
    return p ? p->existingSxFont() : nullptr;
}

int styleValue(const PackageImpl* p, const char* key, int fallback)
{
    const sx::Style* style = engineStyle(p);
    int32_t value = fallback;
    return style && style->intValueOf(key, value) ? value : fallback;
}

void setStyleValue(PackageImpl* p, const char* key, int value)
{
    if (sx::Style* style = engineStyle(p))
        style->values[key] = value;
}

} // namespace

// --- package fields -------------------------------------------------------------

int bxPackage::versionMajor() const { return styleValue(packageImpl(), "version_major", 1); }
int bxPackage::versionMinor() const { return styleValue(packageImpl(), "version_minor", 0); }
void bxPackage::setVersionMajor(int value) { setStyleValue(packageImpl(), "version_major", value); }
void bxPackage::setVersionMinor(int value) { setStyleValue(packageImpl(), "version_minor", value); }

int bxPackage::counterGuides() const { return ++packageImpl()->counterGuides; }
int bxPackage::counterAnchors() const { return ++packageImpl()->counterAnchors; }
bool bxPackage::isKey() const { return packageImpl()->isKey; }
void bxPackage::setIsKey(bool on) { packageImpl()->isKey = on; }
bool bxPackage::isMaster() const { return packageImpl()->isMaster; }
void bxPackage::setIsMaster(bool on) { packageImpl()->isMaster = on; }
bool bxPackage::keepShapeData() const { return packageImpl()->keepShapeData; }
void bxPackage::setKeepShapeData(bool on) { packageImpl()->keepShapeData = on; }
QByteArray bxPackage::currentSearch() const { return packageImpl()->currentSearch; }
void bxPackage::setCurrentSearch(const QByteArray& search)
{
    packageImpl()->currentSearch = search;
    packageImpl()->currentSearch.detach();
}
QString bxPackage::defaultMaster() const { return packageImpl()->defaultMaster; }
void bxPackage::setDefaultMaster(const QString& name) { packageImpl()->defaultMaster = name; }
int bxPackage::interpolationFlags() const { return packageImpl()->interpolationFlags; }
void bxPackage::setInterpolationFlags(int flags) { packageImpl()->interpolationFlags = flags; }

QString bxPackage::fileName() const
{
    PackageImpl* p = packageImpl();
    if (p->fileName.isEmpty()) {
        QString source;
        if (const sx::Font* font = engineFont(p))
            source = QString::fromStdString(font->path);
        if (source.isEmpty()) {
            if (const sx::Style* style = engineStyle(p))
                source = QString::fromStdString(style->name);
        }
        if (source.isEmpty())
            source = QStringLiteral("__noname__");
        // The complete base name: the folder and the last suffix go.
        source = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
        const int dot = source.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            source.truncate(dot);
        p->fileName = source + QStringLiteral(".tqx");
    }
    return p->fileName;
}

int bxPackage::mastersCount() const
{
    int count = 0;
    const PackageImpl* p = packageImpl();
    if (!p)
        return 0;
    for (const auto& m : p->masterRecords())
        count += m->name != QLatin1String("#instance");
    return count;
}

// --- masters --------------------------------------------------------------------

namespace {

// A null package has no masters: reads give a new master's defaults and
// writes are dropped, as every other operation of a null handle does.
template <typename T>
T masterValue(const bxPackage& package, T PackageMaster::*field, const QString& master = QString())
{
    if (const PackageMaster* m = package.masterRecord(master))
        return m->*field;
    return PackageMaster().*field;
}

template <typename T>
void setMasterValue(const bxPackage& package, T PackageMaster::*field, const T& value,
                    const QString& master = QString())
{
    if (PackageMaster* m = package.masterRecord(master))
        m->*field = value;
}

// Lists handed out by reference need a record even for a null package: a
// fresh one per call, so nothing written through it outlives the call.
PackageMaster* masterRecordOrScratch(const bxPackage& package)
{
    if (PackageMaster* m = package.masterRecord())
        return m;
    static thread_local PackageMaster scratch;
    scratch = PackageMaster();
    return &scratch;
}

} // namespace

PackageMaster* bxPackage::masterRecord(const QString& name) const
{
    PackageImpl* p = packageImpl();
    if (!p)
        return nullptr;
    if (!name.isEmpty()) {
        if (PackageMaster* m = p->findMaster(name))
            return m;
    }
    return p->currentMaster();
}

bool bxPackage::canInterpolate(const QString& master) const { return masterValue(*this, &PackageMaster::interpolate, master); }
void bxPackage::setInterpolate(bool on, const QString& master) { setMasterValue(*this, &PackageMaster::interpolate, on, master); }
QMap<QString, double> bxPackage::location(const QString& master) const { return masterValue(*this, &PackageMaster::location, master); }
void bxPackage::setLocation(const QMap<QString, double>& location, const QString& master)
{
    setMasterValue(*this, &PackageMaster::location, location, master);
}
bxLayer bxPackage::mask() const { return masterValue(*this, &PackageMaster::mask); }

// --- axes -----------------------------------------------------------------------

QString bxPackage::getAxisShortName(const QString& name) const
{
    const QString lower = name.toLower();
    const PackageImpl* p = packageImpl();
    if (p) {
        if (p->axisShortNames.contains(lower))
            return lower;
        const QString mapped = p->axisNamesToShort.value(lower);
        if (!mapped.isEmpty())
            return mapped;
    }
    if (lower.size() == 2)
        return lower;
    if (lower == QLatin1String("weight"))
        return QStringLiteral("wt");
    if (lower == QLatin1String("width"))
        return QStringLiteral("wd");
    if (lower == QLatin1String("optical"))
        return QStringLiteral("op");
    if (lower == QLatin1String("style"))
        return QStringLiteral("st");
    return lower.left(2);
}

void bxPackage::setAxisShortNames(const QMap<QString, QString>& byShort, const QMap<QString, QString>& byName)
{
    packageImpl()->axisShortNames = byShort;
    packageImpl()->axisNamesToShort = byName;
}

// --- metrics of the current master ----------------------------------------------

double bxPackage::weightValue(const QString& master) const { return masterValue(*this, &PackageMaster::weightValue, master); }
double bxPackage::widthValue(const QString& master) const { return masterValue(*this, &PackageMaster::widthValue, master); }
void bxPackage::setWeightValue(double value) { setMasterValue(*this, &PackageMaster::weightValue, value); }
void bxPackage::setWidthValue(double value) { setMasterValue(*this, &PackageMaster::widthValue, value); }
double bxPackage::underlinePositionValue() const { return masterValue(*this, &PackageMaster::underlinePosition); }
double bxPackage::underlineThicknessValue() const { return masterValue(*this, &PackageMaster::underlineThickness); }
double bxPackage::curveTensionValue() const { return masterValue(*this, &PackageMaster::curveTension); }
double bxPackage::cornerTensionValue() const { return masterValue(*this, &PackageMaster::cornerTension); }
double bxPackage::inktrapLenValue() const { return masterValue(*this, &PackageMaster::inktrapLen); }
void bxPackage::setItalicAngleValue(double value) { setMasterValue(*this, &PackageMaster::italicAngle, value); }
void bxPackage::setLineGapValue(double value) { setMasterValue(*this, &PackageMaster::lineGap, value); }
void bxPackage::setUnderlinePositionValue(double value) { setMasterValue(*this, &PackageMaster::underlinePosition, value); }
void bxPackage::setUnderlineThicknessValue(double value) { setMasterValue(*this, &PackageMaster::underlineThickness, value); }
void bxPackage::setCaretOffsetValue(double value) { setMasterValue(*this, &PackageMaster::caretOffset, value); }
void bxPackage::setCurveTensionValue(double value) { setMasterValue(*this, &PackageMaster::curveTension, value); }

void bxPackage::setCornerTensionValue(double value)
{
    setMasterValue(*this, &PackageMaster::cornerTension, value);
    if (PackageImpl* p = packageImpl())
        p->cornerTension = value;
}

void bxPackage::setInktrapLenValue(double value)
{
    setMasterValue(*this, &PackageMaster::inktrapLen, value);
    if (PackageImpl* p = packageImpl())
        p->inktrapLen = value;
}

namespace {

double safeGap(const bxPackage& package, const PackageMaster* m)
{
    return m->lineGap != 0 ? m->lineGap : package.upm() / 4;
}

} // namespace

double bxPackage::safeTopValue() const
{
    const PackageMaster* m = masterRecord();
    if (!m)
        return 0;
    return m->safeTop != 0 ? m->safeTop : safeGap(*this, m) + m->ascender;
}

double bxPackage::safeBottomValue() const
{
    const PackageMaster* m = masterRecord();
    if (!m)
        return 0;
    if (m->safeBottom != 0)
        return m->safeBottom;
    const double derived = safeGap(*this, m) - m->descender;
    return derived > 0 ? derived : 0;
}

void bxPackage::setSafeTopValue(double value) { setMasterValue(*this, &PackageMaster::safeTop, value); }
void bxPackage::setSafeBottomValue(double value) { setMasterValue(*this, &PackageMaster::safeBottom, value); }

void bxPackage::setLocked(int metricKind, bool locked)
{
    PackageMaster* m = masterRecord();
    if (!m)
        return;
    switch (metricKind) {
    case GlyphGuidelineImpl::Ascender: m->ascenderLocked = locked; break;
    case GlyphGuidelineImpl::Descender: m->descenderLocked = locked; break;
    case GlyphGuidelineImpl::XHeight: m->xHeightLocked = locked; break;
    case GlyphGuidelineImpl::CapsHeight: m->capsHeightLocked = locked; break;
    case GlyphGuidelineImpl::Measurement: m->measurementLocked = locked; break;
    default: break;
    }
}

bxHintingParameters bxPackage::hinting() const { return masterValue(*this, &PackageMaster::hinting); }
void bxPackage::setHinting(const bxHintingParameters& hinting) { setMasterValue(*this, &PackageMaster::hinting, hinting); }

QList<bxStem>& bxPackage::stems(int type, bool top) const
{
    PackageMaster* m = masterRecordOrScratch(*this);
    if (type == HintingTT)
        return top ? m->tt_stemsH : m->tt_stemsV;
    return top ? m->ps_stemsH : m->ps_stemsV;
}

QList<bxZone>& bxPackage::zones(int type, bool top) const
{
    PackageMaster* m = masterRecordOrScratch(*this);
    if (type == HintingTT)
        return top ? m->tt_zonesT : m->tt_zonesB;
    return top ? m->ps_zonesT : m->ps_zonesB;
}

QList<bxZone>& bxPackage::familyZones(bool top) const
{
    PackageMaster* m = masterRecordOrScratch(*this);
    return top ? m->family_zonesT : m->family_zonesB;
}

// --- names and style flags ------------------------------------------------------

QString bxPackage::tfn() const
{
    const sx::Style* style = engineStyle(packageImpl());
    return style ? QString::fromStdString(style->names.tfn) : QString();
}

void bxPackage::setTfn(const QString& name)
{
    if (sx::Style* style = engineStyle(packageImpl()))
        style->names.tfn = name.toStdString();
}

QString bxPackage::elidedName() const
{
    const QString& name = packageImpl()->elidedName;
    return name.isEmpty() ? QStringLiteral("Regular") : name;
}

void bxPackage::setElidedName(const QString& name) { packageImpl()->elidedName = name; }
bool bxPackage::bold() const { return masterValue(*this, &PackageMaster::bold); }
bool bxPackage::italic() const { return masterValue(*this, &PackageMaster::italic); }
bool bxPackage::monospaced() const { return masterValue(*this, &PackageMaster::monospaced); }
void bxPackage::setBold(bool on) { setMasterValue(*this, &PackageMaster::bold, on); }
void bxPackage::setItalic(bool on) { setMasterValue(*this, &PackageMaster::italic, on); }
void bxPackage::setMonospaced(bool on) { setMasterValue(*this, &PackageMaster::monospaced, on); }

int bxPackage::styleCode() const
{
    const PackageMaster* m = masterRecord();
    return (m->bold ? 2 : 0) | (m->italic ? 1 : 0);
}

QString bxPackage::titleName(bool forceFull) const
{
    PackageImpl* p = packageImpl();
    const PackageMaster* m = p->currentMaster();
    if (p->mastersCount() > 1)
        return forceFull ? tfn() + QStringLiteral(": ") + m->name : tfn();
    return m->ffn.isEmpty() ? tfn() + m->tsn : m->ffn;
}

// --- glyphs ---------------------------------------------------------------------

int bxPackage::glyphsCount() const
{
    const sx::Font* font = engineFont(packageImpl());
    return font ? font->glyphCount() : 0;
}

bxGlyph bxPackage::findSxId(int id) const
{
    PackageImpl* p = packageImpl();
    const sx::Font* font = engineFont(p);
    return font ? glyphForSxGlyph(font->glyphById(id), p->existingSxPackage()) : bxGlyph();
}

bxGlyph bxPackage::findNameId(quint32 nameId) const
{
    PackageImpl* p = packageImpl();
    const sx::Font* font = engineFont(p);
    return font ? glyphForSxGlyph(font->glyphByNameId(nameId), p->existingSxPackage()) : bxGlyph();
}

bool bxPackage::hasName(const QString& name, bool relaxed) const
{
    const sx::Font* font = engineFont(packageImpl());
    return font && font->glyphByName(name.toStdString(), relaxed);
}

sx::GlyphGroup* bxPackage::findGroup(quint32 id) const
{
    if (sx::Kerning* k = kerning()) {
        if (sx::KerningGlyphGroup* group = k->groups().groupById(id))
            return group;
    }
    const sx::Font* font = engineFont(packageImpl());
    sx::FeaClasses* classes = font ? font->featureClasses() : nullptr;
    return classes ? classes->find(id) : nullptr;
}

int bxPackage::getAllGroups(QList<sx::GlyphGroup*>& groups) const
{
    groups.clear();
    if (sx::Kerning* k = kerning()) {
        for (sx::KerningGlyphGroup& group : k->groups().list())
            groups.append(&group);
    }
    const sx::Font* font = engineFont(packageImpl());
    if (sx::FeaClasses* classes = font ? font->featureClasses() : nullptr) {
        for (sx::FeaClass& c : classes->mainList())
            groups.append(&c);
    }
    return groups.size();
}

bool bxPackage::getMarkOffset(const bxGlyph& g1, const bxGlyph& g2, QPointF& offset) const
{
    const bxLayer base = g1.isValid() ? g1.activeLayer() : bxLayer();
    const bxLayer mark = g2.isValid() ? g2.activeLayer() : bxLayer();
    if (base.isNull() || mark.isNull()) {
        offset = QPointF();
        return false;
    }
    const QList<bxPinPoint> marks = mark.anchors();
    for (const bxPinPoint& a : base.anchors()) {
        const QString name = a.name();
        if (!a.cloudEnabled() || name.isEmpty() || name.startsWith(QLatin1Char('_')))
            continue;
        for (const bxPinPoint& m : marks) {
            const QString markName = m.name();
            if (!markName.isEmpty() && !markName.startsWith(QLatin1Char('_')))
                continue;
            if (markName.mid(1) != name)
                continue;
            const QPointF d = a.point() - m.point();
            offset += QPointF(d.x() - g1.advanceWidth(), d.y());
            return true;
        }
    }
    offset = QPointF();
    return false;
}
