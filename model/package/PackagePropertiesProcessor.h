#pragma once

// The properties processor of a package (kind 214, "PropProcessorPackage"): it collects the
// expression-bound properties the package hands out.

#include "model/core/PropertiesProcessor.h"

class PackagePropertiesProcessorImpl : public OwnedPropertiesProcessorImpl {
public:
    static constexpr int Kind = 214;
    static ObjectImpl* create() { return new PackagePropertiesProcessorImpl; }

    int type() const override { return Kind; }
};
