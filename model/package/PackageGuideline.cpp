#include "model/package/PackageGuideline.h"

#include "model/package/Package.h"

namespace {

// The metric of the master that a kind selects, or null.
double* metricOf(PackageMaster* master, int kind)
{
    if (!master)
        return nullptr;
    switch (kind) {
    case GlyphGuidelineImpl::Ascender:
        return &master->ascender;
    case GlyphGuidelineImpl::Descender:
        return &master->descender;
    case GlyphGuidelineImpl::XHeight:
        return &master->xHeight;
    case GlyphGuidelineImpl::CapsHeight:
        return &master->capsHeight;
    case GlyphGuidelineImpl::Measurement:
        return &master->measurement;
    default:
        return nullptr;
    }
}

} // namespace

GlyphGuidelineImpl::GlyphGuidelineImpl(int kind, double y)
    : GuideLineImpl(0.0, QPointF(0, y), GuideLineImpl::Horizontal | 0x40, gsBasicFontGuideline), metricKind(kind)
{
    initialise();
}

void GlyphGuidelineImpl::updateOwnerHook()
{
    const bxPackage package(host());
    PackageImpl* p = package.packageImpl();
    double* metric = p ? metricOf(p->currentMaster(), metricKind) : nullptr;
    if (!metric || *metric == centerPoint().y())
        return;
    *metric = centerPoint().y();
    p->changed();
}

bxGuideLine createPackageMetricGuide(const bxObject& package, int metricKind)
{
    PackageImpl* p = bxPackage(package).packageImpl();
    const double* metric = p ? metricOf(p->currentMaster(), metricKind) : nullptr;
    if (!metric)
        return bxGuideLine();
    auto* impl = new GlyphGuidelineImpl(metricKind, *metric);
    bxGuideLine guide{bxObject(impl)};
    guide.setHost(package);
    return guide;
}
