#pragma once

// Texts of the block forms that several kinds store alike.

#include "model/formats/BlockWriter.h"

#include <QString>

// A free text (a note): a string in the JSON form, UTF-8 bytes in the binary
// one; nothing when empty.
inline void writeUtf8Text(BlockWriter& writer, int tag, const QString& text)
{
    if (text.isEmpty())
        return;
    if (writer.hasFormat(BlockWriter::FormatJson))
        writer.writeText(tag, text, QString());
    else
        writer.writeBytesIfAny(tag, text.toUtf8());
}

// A note as read back: trailing spaces, carriage returns, line feeds and
// tabs go; leading ones stay.
inline QString withoutTrailingBlanks(QString text)
{
    int end = text.size();
    while (end > 0) {
        const QChar c = text.at(end - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            break;
        --end;
    }
    text.truncate(end);
    return text;
}
