// The current master's values as the glyphs and their layers read them.

#include "model/package/Package.h"

namespace {

double currentValue(const bxPackage& package, double PackageMaster::*field)
{
    PackageImpl* p = package.packageImpl();
    return p ? p->currentMaster()->*field : 0.0;
}

void setCurrentValue(bxPackage& package, double PackageMaster::*field, double value, bool notify)
{
    PackageImpl* p = package.packageImpl();
    if (!p)
        return;
    p->currentMaster()->*field = value;
    if (notify)
        package.changed();
}

} // namespace

double bxPackage::ascenderValue() const { return currentValue(*this, &PackageMaster::ascender); }
double bxPackage::descenderValue() const { return currentValue(*this, &PackageMaster::descender); }
double bxPackage::lineGapValue() const { return currentValue(*this, &PackageMaster::lineGap); }
double bxPackage::capsHeightValue() const { return currentValue(*this, &PackageMaster::capsHeight); }
double bxPackage::xHeightValue() const { return currentValue(*this, &PackageMaster::xHeight); }
double bxPackage::measurementValue() const { return currentValue(*this, &PackageMaster::measurement); }
double bxPackage::italicAngleValue() const { return currentValue(*this, &PackageMaster::italicAngle); }
double bxPackage::caretOffsetValue() const { return currentValue(*this, &PackageMaster::caretOffset); }

void bxPackage::setAscenderValue(double value, bool notify)
{
    setCurrentValue(*this, &PackageMaster::ascender, value, notify);
}

void bxPackage::setDescenderValue(double value, bool notify)
{
    setCurrentValue(*this, &PackageMaster::descender, value, notify);
}
