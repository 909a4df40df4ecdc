#include "model/formats/JsonRepeatedKeys.h"

#include "model/formats/JsonText.h"

#include <QHash>
#include <QVector>

namespace jsontext {

namespace {

// A renamed key is U+0001, the occurrence number, U+0002, then the key as
// written. The number goes in front: Qt compares keys only up to a NUL
// character, so a mark behind the key could be cut off.
constexpr ushort kOccurrenceMark = 0x0001;
constexpr ushort kOccurrenceEnd = 0x0002;

struct Container {
    bool object = false;
    bool expectKey = false;
    QHash<QString, int> keyCounts;
};

// The key as the document parser tells keys apart: escapes decoded, and
// nothing from the first NUL character on.
QString parserKey(const QByteArray& raw)
{
    QString key = jsontext::unescaped(raw);
    const int nul = key.indexOf(QChar(0));
    if (nul >= 0)
        key.truncate(nul);
    return key;
}

// The index of the quote that ends the string opening at `open`; the size of
// the text when it is not closed.
int stringEnd(const QByteArray& text, int open)
{
    for (int i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == '\\')
            ++i;
        else if (text.at(i) == '"')
            return i;
    }
    return text.size();
}

} // namespace

QByteArray numberRepeatedKeys(const QByteArray& text)
{
    struct Insertion {
        int at;
        int occurrence;
    };
    QVector<Insertion> insertions;
    QVector<Container> stack;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '"') {
            const int end = stringEnd(text, i);
            if (!stack.isEmpty() && stack.last().object && stack.last().expectKey) {
                Container& top = stack.last();
                top.expectKey = false;
                const int occurrence = ++top.keyCounts[parserKey(text.mid(i + 1, end - i - 1))];
                if (occurrence > 1 && end < text.size())
                    insertions.append({i + 1, occurrence});
            }
            i = end;
        } else if (c == '{' || c == '[') {
            Container container;
            container.object = c == '{';
            container.expectKey = container.object;
            stack.append(container);
        } else if (c == '}' || c == ']') {
            if (!stack.isEmpty())
                stack.removeLast();
        } else if (c == ',' && !stack.isEmpty() && stack.last().object) {
            stack.last().expectKey = true;
        }
    }
    if (insertions.isEmpty())
        return text;

    QByteArray out;
    out.reserve(text.size() + insertions.size() * 12);
    int from = 0;
    for (const Insertion& insertion : qAsConst(insertions)) {
        out.append(text.constData() + from, insertion.at - from);
        out.append("\\u0001");
        out.append(QByteArray::number(insertion.occurrence));
        out.append("\\u0002");
        from = insertion.at;
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

int takeKeyOccurrence(QString& key)
{
    if (!key.startsWith(QChar(kOccurrenceMark)))
        return 1;
    const int end = key.indexOf(QChar(kOccurrenceEnd));
    bool ok = false;
    const int occurrence = end > 1 ? key.midRef(1, end - 1).toInt(&ok) : 0;
    if (!ok || occurrence < 2)
        return 1;
    key.remove(0, end + 1);
    return occurrence;
}

} // namespace jsontext
