#pragma once

// Free helpers around layer kinds and names: style names of masters, name
// suffixes, master locations, the wireframe palette, glyph tags and the
// position order of shapes.

#include "model/shape/Shape.h"

#include <QColor>
#include <QMap>
#include <QSet>
#include <QString>

class bxPackage;

// Removes an italic word, a weight word and a width word from the text (in
// this order) with the engine's style-name tables. True as soon as only
// spaces, tabs and "-" remain; weight and width receive the found values
// (400 and 5 when none).
bool parseStyleName(const QString& text, int& weight, int& width);

// The layer a mask or image layer belongs to: the name from its fifth
// character on without one leading ".".
QString companionLayerName(const QString& name);

// Cuts the text before the first "#" or "@".
void stripNameSuffix(QString& name);
QString nameWithoutSuffix(const QString& name);

// The palette colour of a wireframe colour index.
QColor wireframeColorForIndex(int index);

// Design-space location of a master layer name: the package master's name
// or "Style:wt=..., wd=..." settings; the style words of the name give "wt".
void masterPositionFromName(const QString& layerName, const bxPackage& package, QMap<QString, double>& location);

// The glyph tags match the item tags text; "*" and empty sets match all.
bool checkTags(const QSet<QString>& glyphTags, const QString& itemTags);
bool tagsMatch(const QSet<QString>& a, const QSet<QString>& b);

// An advance within 1e-5 of an integer is that integer (half away from
// zero), so repeated metric edits leave no 509.999999 behind.
double snapAdvance(double value);

// Reading order of shapes: rows of 200 units, left to right; shapes
// without a body last.
bool compareShapesByPosition(const bxShape& a, const bxShape& b);
