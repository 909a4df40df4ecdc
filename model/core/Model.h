#pragma once

// The object factory and the kind-name table of the application model.
// The kinds of the object core (6 State, 16 Objects) are known from the
// start; every other kind's implementation registers a creator for its kind
// id once at start-up. createObject then makes empty objects of it (block,
// XML and legacy readers create every object this way).

#include "model/core/Object.h"

#include <QString>

class ObjectImpl;

class bxModel {
public:
    using Creator = ObjectImpl* (*)();

    // A new empty object of the kind, or a null handle with ok false for a
    // kind without a registered creator.
    static bxObject createObject(int kind, bool& ok);

    // The kind's name ("Glyph" for 62); "undef: <id>" for an id without one;
    // kind 185 has an empty name.
    static QString typeToStr(int kind);
    // The name of the object's kind; a null handle counts as kind -1.
    static QString typeToStr(const bxObject& object);
    // The kind of a name; `def` for a name not in the table.
    static int strToType(const QString& name, int def);

    // Registers the creator of a kind (nullptr removes it); returns the
    // creator it replaces. Called on the main thread before objects are read.
    static Creator registerKind(int kind, Creator creator);
};
