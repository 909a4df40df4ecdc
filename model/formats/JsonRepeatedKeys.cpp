#include "model/formats/JsonRepeatedKeys.h"

#include <QHash>
#include <QVector>

namespace jsontext {

namespace {

constexpr ushort kOccurrenceMark = 0x0001;

struct Container {
    bool object = false;
    bool expectKey = false;
    QHash<QByteArray, int> keyCounts;
};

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
                const int occurrence = ++top.keyCounts[text.mid(i + 1, end - i - 1)];
                if (occurrence > 1 && end < text.size())
                    insertions.append({end, occurrence});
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
        from = insertion.at;
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

int takeKeyOccurrence(QString& key)
{
    const int mark = key.lastIndexOf(QChar(kOccurrenceMark));
    if (mark < 0)
        return 1;
    bool ok = false;
    const int occurrence = key.midRef(mark + 1).toInt(&ok);
    if (!ok || occurrence < 2)
        return 1;
    key.truncate(mark);
    return occurrence;
}

} // namespace jsontext
