#pragma once

// The node text of the JSON block form: one string per node, absolute
// position first, then type and flag tokens, then {r:...} and {n:'...'}.
// Example: a smooth Curve node at (120, -35.5) named top is
//   120 -35.5 c s {n:'top'}
// Coordinates are written in their shortest round-trip form. A name is
// written with blanks, ':', '{', '}', quotes and backslashes escaped by a
// backslash, so every name reads back whole; unescaped names of older files
// read as before.

#include "model/core/Node.h"

#include <QString>

QString nodeText(const bxNode& node);
// A new node from a node text; parts it does not know are ignored.
bxNode parseNodeText(const QString& text);
