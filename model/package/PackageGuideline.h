#pragma once

// GlyphGuidelineImpl: a font-wide metric guide kept by the package. Its
// metric kind selects one vertical metric of the package's current master
// (1 ascender, 2 descender, 4 x-height, 5 caps height, 6 measurement);
// updateOwner writes the guide's coordinate back into that metric.

#include "model/core/GuideLine.h"

class GlyphGuidelineImpl : public GuideLineImpl {
public:
    enum MetricKind { Ascender = 1, Descender = 2, XHeight = 4, CapsHeight = 5, Measurement = 6 };

    GlyphGuidelineImpl(int metricKind, double y);

    // Writes the centre's y into the host package's metric of the kind;
    // nothing without a live package host or for another kind.
    void updateOwnerHook() override;

    int metricKind = 0;
};

// A horizontal basic font guide at the metric's value of the package's
// current master, hosted by the package. Null for a null package or an
// unknown kind.
bxGuideLine createPackageMetricGuide(const bxObject& package, int metricKind);
