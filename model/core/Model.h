#pragma once

// The object factory and the kind-name table of the application model.
// Each kind's implementation registers a creator for its kind id once at
// start-up; createObject then makes empty objects of it (block and legacy
// readers create every object this way).

#include "model/core/Object.h"

#include <QString>

class ObjectImpl;

class bxModel {
public:
    using Creator = ObjectImpl* (*)();

    // A new empty object of the kind, or a null handle with ok false for a
    // kind without a registered creator.
    static bxObject createObject(int kind, bool& ok);

    // The kind's name ("Glyph" for 62); "undef: <id>" for an id without one.
    static QString typeToStr(int kind);

    // Registers the creator of a kind (nullptr removes it); returns the
    // creator it replaces. Called on the main thread before objects are read.
    static Creator registerKind(int kind, Creator creator);
};
