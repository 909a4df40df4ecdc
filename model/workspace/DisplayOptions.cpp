#include "model/workspace/DisplayOptions.h"

#include <QVector>

void bxDisplayOptions::clear()
{
    m_show.fill(0);
    m_lock.fill(0);
    m_snap.fill(0);
}

void bxDisplayOptions::set(Masks& masks, bool on, int option, quint32 modes)
{
    if (!valid(option))
        return;
    quint32& mask = masks[size_t(option)];
    mask = on ? (mask | modes) : (mask & ~modes);
}

namespace {

const char* const kNames[bxDisplayOptions::Count] = {
    "Glyph Guides", "Font Guides", "Element Guides", "Glyph Metrics", "Font Metrics",
    "Anchors", "Pins", "Anchor Cloud", "Kerning Class", "Hints",
    "Zones", "Grid", "Element Frame", "Element References", "Node Links",
    "Shape Links", "Global Mask", "Mask", "Curvature", "DaduVazaz",
    "Curve Control", "Tunni Lines", "None", "Nodes", "Handles",
    "Measurement Line", "Metrics Table", "Rulers", "Preview", "Character Placeholders",
    "Hint Shadows", "Contour Direction", "Coordinates", "Master Relations", "Text Bar",
    "Counters", "Groups", "Glyphs Bar",
};

struct DefaultMasks {
    int option;
    quint32 show, lock, snap;
};

const DefaultMasks kDefaults[] = {
    {0, 1, 0, 1},  {1, 1, 0, 1},  {2, 1, 0, 1},  {3, 7, 0, 0},  {4, 1, 1, 1},  {5, 1, 0, 0},
    {6, 1, 0, 0},  {7, 1, 0, 0},  {8, 4, 0, 0},  {9, 0, 0, 1},  {10, 0, 0, 1}, {11, 0, 0, 1},
    {12, 1, 0, 0}, {14, 1, 0, 0}, {16, 1, 0, 1}, {17, 1, 0, 1}, {20, 1, 0, 0}, {21, 1, 0, 0},
    {23, 1, 0, 0}, {24, 1, 0, 0}, {27, 1, 0, 0},
};

const QString& optionKeyRef(int option)
{
    static const std::array<QString, bxDisplayOptions::Count> keys = [] {
        std::array<QString, bxDisplayOptions::Count> out;
        for (int i = 0; i < bxDisplayOptions::Count; ++i)
            out[size_t(i)] = QString::fromLatin1(kNames[i]).remove(QLatin1Char(' '));
        return out;
    }();
    return keys[size_t(option)];
}

} // namespace

void bxDisplayOptions::setDefaults()
{
    clear();
    for (const DefaultMasks& d : kDefaults) {
        m_show[size_t(d.option)] = d.show;
        m_lock[size_t(d.option)] = d.lock;
        m_snap[size_t(d.option)] = d.snap;
    }
}

QString bxDisplayOptions::optionName(int option)
{
    return valid(option) ? QString::fromLatin1(kNames[option]) : QString();
}

QString bxDisplayOptions::optionKey(int option)
{
    return valid(option) ? optionKeyRef(option) : QString();
}

int bxDisplayOptions::optionIndex(const QString& key)
{
    for (int i = 0; i < Count; ++i) {
        if (optionKeyRef(i) == key)
            return i;
    }
    return -1;
}

QString bxDisplayOptions::toText() const
{
    QString text;
    const auto entry = [&](const char* prefix, int option, quint32 mask) {
        if (mask == 0)
            return;
        text += QLatin1String(prefix) + optionKeyRef(option) + QLatin1Char('=') + QString::number(mask, 16)
                + QLatin1Char(';');
    };
    for (int i = 0; i < Count; ++i) {
        entry("show", i, m_show[size_t(i)]);
        entry("lock", i, m_lock[size_t(i)]);
        entry("snap", i, m_snap[size_t(i)]);
    }
    return text;
}

void bxDisplayOptions::fromText(const QString& text)
{
    clear();
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(';'));
    for (const QStringRef& piece : pieces) {
        Masks* masks = nullptr;
        if (piece.startsWith(QLatin1String("show")))
            masks = &m_show;
        else if (piece.startsWith(QLatin1String("lock")))
            masks = &m_lock;
        else if (piece.startsWith(QLatin1String("snap")))
            masks = &m_snap;
        else
            continue;
        const int equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const int option = optionIndex(piece.mid(4, equals - 4).toString());
        if (option < 0)
            continue;
        bool ok = false;
        const quint32 mask = piece.mid(equals + 1).toUInt(&ok, 16);
        if (ok)
            (*masks)[size_t(option)] = mask;
    }
}
