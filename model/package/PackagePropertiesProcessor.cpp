#include "model/package/PackagePropertiesProcessor.h"

#include "model/core/Model.h"

namespace {
const bool kRegistered =
    (bxModel::registerKind(PackagePropertiesProcessorImpl::Kind, &PackagePropertiesProcessorImpl::create), true);
} // namespace
