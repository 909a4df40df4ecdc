#pragma once

#include <QStringRef>

// A base-10 integer from a saved layout's text; anything else reads as 0.
inline int decimalOrZero(const QStringRef& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}
