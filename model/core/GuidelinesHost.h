#pragma once

// The interface of every object that owns guide lines (layers, shape data,
// the package). Each change of the guide list signals the host's notifier,
// on which listeners depend.

#include "model/core/GuideLine.h"
#include "model/core/Notifier.h"

#include <QList>
#include <QString>

class GuidelinesHostIntf {
public:
    virtual ~GuidelinesHostIntf() = default;
    virtual void clearGuidelines() = 0;
    virtual void addGuideline(const bxGuideLine& guide) = 0;
    virtual void removeGuideline(const bxGuideLine& guide) = 0;
    virtual QList<bxGuideLine>& guidelinesList() = 0;
    virtual bxNotifier notifier() = 0;
    virtual bool hasGuideline(const QString& name) const = 0;
};
