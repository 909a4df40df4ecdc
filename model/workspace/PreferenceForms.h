#pragma once

// How preference values are stored in a settings store and read back, and
// when a new value counts as a change. Internal to the preferences.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>

namespace PreferenceForms {

inline QVariant toStored(bool v) { return v; }
inline QVariant toStored(int v) { return v; }
inline QVariant toStored(quint32 v) { return v; }
inline QVariant toStored(double v) { return v; }
inline QVariant toStored(const QString& v) { return v; }
inline QVariant toStored(const QStringList& v) { return v; }
// With alpha, so that translucent colours survive a round trip.
inline QVariant toStored(const QColor& v) { return v.name(QColor::HexArgb); }
inline QVariant toStored(const QFont& v) { return v.toString(); }
inline QVariant toStored(const QPointF& v) { return v; }

// Each reader answers false, leaving out untouched, when the stored value
// does not convert (a damaged store then keeps the default).
bool fromStored(const QVariant& v, bool& out);
bool fromStored(const QVariant& v, int& out);
bool fromStored(const QVariant& v, quint32& out);
bool fromStored(const QVariant& v, double& out);
bool fromStored(const QVariant& v, QString& out);
bool fromStored(const QVariant& v, QStringList& out);
bool fromStored(const QVariant& v, QColor& out);
bool fromStored(const QVariant& v, QFont& out);
bool fromStored(const QVariant& v, QPointF& out);

template <class T>
bool same(const T& a, const T& b)
{
    return a == b;
}
// A not-a-number on either side is a change.
inline bool same(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a == b; }

template <class T>
void read(QSettings& store, const QString& key, T& value)
{
    const QVariant stored = store.value(key);
    if (stored.isValid())
        fromStored(stored, value);
}

// Writes one key to the application's store and checks that it arrived;
// false (with a warning) when the store could not be written.
bool writeKey(const QString& key, const QVariant& value);

} // namespace PreferenceForms
