#pragma once

// Spelling of values in the JSON block form, shared by the JSON block writer
// and the two JSON readers so that every value reads back as it was written.

#include <QByteArray>
#include <QColor>
#include <QString>

namespace jsontext {

// JSON string escaping: \b \t \n \f \r \" \\ and \u00XX for other control
// characters; everything else (non-ASCII included) passes unchanged.
QString escaped(const QString& text);

// Decodes the raw bytes between the quotes of a JSON string: UTF-8 text with
// every JSON escape (\uXXXX with surrogate pairs included). An unknown escape
// keeps its character; a malformed \u keeps its text.
QString unescaped(const QByteArray& raw);

// A colour as its SVG keyword when one names exactly its value (alpha
// included; of two keywords for one value the alphabetically last wins),
// else "#rrggbb" when opaque, else "#aarrggbb".
QString colourText(const QColor& colour);
// Reads any of those spellings; false (colour unchanged) for other text.
bool parseColour(const QString& text, QColor& colour);

// Byte arrays (writeBytesIfAny, putBytes, writeRawBytes) go as a plain JSON
// string when they are UTF-8 text without zero bytes, and otherwise as the
// object {"hex":"<lower-case hex>"}, so binary data survives a round trip
// while names stay readable.
bool bytesAreText(const QByteArray& bytes);
QString bytesValue(const QByteArray& bytes);  // the JSON value text
inline const char* hexMemberKey() { return "hex"; }

// writeUChar / writeChar: one character for the byte (Latin-1 for unsigned,
// the sign-extended 16-bit code for signed), with '"' and '\' preceded by a
// backslash. byteFromCharText undoes it for every byte value.
QString charText(uchar byte, bool isSigned);
uchar byteFromCharText(const QString& text);

// Integers as the readers take them: a decimal (optionally signed) 64-bit
// value, or a whole number in other notation ("1e3", "7.0"); false otherwise.
bool parseInteger(const QString& text, qint64& value);
// A double from a JSON number clamped into the 64-bit range (0 for NaN).
qint64 clampToInt64(double value);

// Points and rectangles: exactly `count` numbers separated by blanks.
bool parseNumbers(const QString& text, int count, double* out);

// The tag of a member: a name can stand for a value, a block and an array
// ("anchor" -311 and 98, "variables" 204 and 1406), so the JSON value picks
// it: a scalar takes the negative id, an array a collection id (1000..1999),
// an object another positive id; otherwise the name's first id.
enum class ValueKind { Scalar, Object, Array };
int tagForMember(const QString& key, ValueKind kind);

// The arrays whose anonymous object elements omit their "objectType".
bool isTypedObjectArray(int tag);

} // namespace jsontext
