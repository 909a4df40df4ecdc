#pragma once

// The pair-list file reader of the kerning tools and the preferences: a
// metrics file (".afm", any case) gives one "left right\n" line per kerning
// pair (its KPX and KP lines); any other file is returned whole as text.
// A file that cannot be read gives "" after the warning "reading error".

#include <QString>

QString readMetricsFile(const QString& path);
