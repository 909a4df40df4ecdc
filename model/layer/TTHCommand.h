#pragma once

// One command of a layer's visual TrueType hinting program: its type (the
// engine's command codes), the names of the points it acts on and its
// parameters, with zones and stems named (".none" no stem, ".round" rounding
// without a stem).

#include <QList>
#include <QStringList>
#include <QVariant>

struct bxTTHCommand {
    qint32 type = 0;
    QStringList points;
    QVariantList params;

    bool operator==(const bxTTHCommand& o) const { return type == o.type && points == o.points && params == o.params; }
};

using bxTTHProgram = QList<bxTTHCommand>;
