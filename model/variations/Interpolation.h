#pragma once

// The variation services the glyphs use for their instance layers: prepare
// a glyph's masters once, then interpolate it at instance locations.

#include "model/variations/MatchContext.h"

#include <QList>
#include <QMap>
#include <QString>

// Builds the context of the glyph over the master fonts (option: the
// matching level). 0 when the list is empty or the glyph cannot be
// interpolated; -1 for a single master; 1 when ready.
int prepareInterpolation(MatchContext& prepared, const QString& glyphName, const QList<bxPackage>& masters,
                         unsigned reserved, int option);
// Fills the engine layer with the glyph interpolated at the instance; false
// when the prepared context holds nothing to blend.
bool interpolateInstance(const mutatorNS::Location& instance, const MatchContext& prepared, sx::Layer& out);
// The location of an axis map (axis short name to design value).
void instanceFromAxisMap(const QMap<QString, double>& axes, mutatorNS::Location& instance);
