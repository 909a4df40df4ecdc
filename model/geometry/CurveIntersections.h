#pragma once

// Crossings of two outline segments (CurveEx::intersections). Lines are
// solved exactly, a quadratic against a line through its quadratic
// equation; cubics are halved recursively, pruned by their control boxes,
// down to chords, so a cubic is resolved into at most 2^depth chords.

#include "model/geometry/CurveEx.h"

// Halvings of a cubic (or of the second operand of a quadratic or cubic
// pairing) before its pieces are replaced by their chords.
constexpr int kCurveIntersectionDepth = 7;
// Control boxes are widened by this much on every side before the overlap
// test that prunes a subdivision.
constexpr double kCurveIntersectionMargin = 0.1;
