#pragma once

// The static getters and setters of every preference key, generated from
// the one key table (PreferenceKeys.inc). bxPreferences derives from this
// class, so each accessor is reached as bxPreferences::<name>.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <type_traits>

class bxPreferenceKeys {
public:
    // Numbers and switches travel by value, everything else by reference.
    template <class T>
    using In = std::conditional_t<std::is_arithmetic<T>::value, T, const T&>;

#define BX_PREF(Type, get, set, key, def, rule) \
    static Type get();                          \
    static void set(In<Type> value);
#include "model/workspace/PreferenceKeys.inc"
#undef BX_PREF
};
