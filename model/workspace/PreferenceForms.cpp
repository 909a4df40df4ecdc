#include "model/workspace/PreferenceForms.h"

#include <QDebug>

namespace PreferenceForms {

namespace {

bool isList(const QVariant& v)
{
    return v.userType() == QMetaType::QStringList || v.userType() == QMetaType::QVariantList;
}

} // namespace

bool fromStored(const QVariant& v, bool& out)
{
    if (v.userType() == QMetaType::Bool) {
        out = v.toBool();
        return true;
    }
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("false")) {
        out = text == QLatin1String("true");
        return true;
    }
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);  // a stored integer: non-zero is on
    if (ok)
        out = number != 0;
    return ok;
}

// Numbers: a list never converts; a text converts only when it reads whole.
template <class T, class Convert>
bool number(const QVariant& v, T& out, Convert convert)
{
    bool ok = false;
    const T value = isList(v) ? T() : convert(v, &ok);
    if (ok)
        out = value;
    return ok;
}

bool fromStored(const QVariant& v, int& out)
{
    return number(v, out, [](const QVariant& x, bool* ok) { return x.toInt(ok); });
}

bool fromStored(const QVariant& v, quint32& out)
{
    return number(v, out, [](const QVariant& x, bool* ok) { return x.toUInt(ok); });
}

bool fromStored(const QVariant& v, double& out)
{
    return number(v, out, [](const QVariant& x, bool* ok) { return x.toDouble(ok); });
}

bool fromStored(const QVariant& v, QString& out)
{
    if (isList(v) || !v.canConvert<QString>())
        return false;
    out = v.toString();
    return true;
}

bool fromStored(const QVariant& v, QStringList& out)
{
    if (!v.canConvert<QStringList>())
        return false;
    out = v.toStringList();
    return true;
}

bool fromStored(const QVariant& v, QColor& out)
{
    // "#aarrggbb" as written, and the older "#rrggbb" (opaque).
    const QColor colour(v.toString());
    if (!colour.isValid())
        return false;
    out = colour;
    return true;
}

bool fromStored(const QVariant& v, QFont& out)
{
    QFont font;
    if (!font.fromString(v.toString()))
        return false;
    out = font;
    return true;
}

bool fromStored(const QVariant& v, QPointF& out)
{
    if (v.userType() != QMetaType::QPointF && v.userType() != QMetaType::QPoint)
        return false;
    out = v.toPointF();
    return true;
}

bool writeKey(const QString& key, const QVariant& value)
{
    QSettings store;
    store.setValue(key, value);
    store.sync();
    if (store.status() != QSettings::NoError) {
        qWarning().noquote() << "Preferences: could not store" << key << "in" << store.fileName();
        return false;
    }
    return true;
}

} // namespace PreferenceForms
