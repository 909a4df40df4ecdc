#pragma once

// Repeated member keys in JSON text. The block writer writes several objects
// under one tag in one block as repeated keys, which the token reader reads
// in order; a JSON document keeps one member per key (Qt's parser also leaks
// the values it drops). Before a document is parsed, every repeat of a key
// within one object is numbered, so each becomes a member of its own, and
// the document reader takes the number off again to keep the written order.

#include <QByteArray>
#include <QString>

namespace jsontext {

// The text with the second and later occurrences of a key within one object
// renamed: U+0001, the occurrence number (2, 3, ...), U+0002, then the key.
// Keys count as the same the way the parser compares them: escapes decoded,
// up to the first NUL character. Text without repeated keys comes back as it
// is. Linear in the text; text that is not JSON is scanned the same way and
// left to the parser.
QByteArray numberRepeatedKeys(const QByteArray& text);

// Takes the occurrence number off a key renamed above: the key keeps its
// written name and the answer is its occurrence (1 for a key never renamed).
int takeKeyOccurrence(QString& key);

} // namespace jsontext
