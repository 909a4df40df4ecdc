#pragma once

// bxDisplayOptions: for each of the 38 canvas display options, the edit
// modes in which it is shown, locked against editing and snapped to, as bit
// masks of edit modes. A plain value, copied by copying its arrays.
//
// The preferences keep two tables (glyph canvases and the sketchboard) in a
// text form of "show<Key>=<hex>;lock<Key>=<hex>;snap<Key>=<hex>;" entries.

#include <QString>
#include <QtGlobal>

#include <array>

class bxDisplayOptions {
public:
    static constexpr int Count = 38;

    // Every mask 0.
    void clear();
    // Cleared, then the default masks (mostly outline editing only).
    void setDefaults();

    // "Glyph Guides" .. "Glyphs Bar"; empty outside 0 to 37.
    static QString optionName(int option);
    // The name without spaces ("GlyphGuides"), the key of the text form.
    static QString optionKey(int option);
    // The option whose key is exactly the text; -1 when none is.
    static int optionIndex(const QString& key);

    // The text form: for each option in order, its non-zero show, lock and
    // snap masks in lower-case hexadecimal. Every mask 0 gives "".
    QString toText() const;
    // Replaces the whole table by the text; malformed entries are skipped.
    void fromText(const QString& text);

    // The option's mask has any of the mode bits; false outside 0 to 37.
    bool isOn(int option, quint32 modes) const { return test(m_show, option, modes); }
    bool isLockOn(int option, quint32 modes) const { return test(m_lock, option, modes); }
    bool isSnapOn(int option, quint32 modes) const { return test(m_snap, option, modes); }

    quint32 showMask(int option) const { return valid(option) ? m_show[size_t(option)] : 0; }
    quint32 lockMask(int option) const { return valid(option) ? m_lock[size_t(option)] : 0; }
    quint32 snapMask(int option) const { return valid(option) ? m_snap[size_t(option)] : 0; }

    // On: the bits are ORed into the mask; off: they are cleared.
    void setOn(bool on, int option, quint32 modes) { set(m_show, on, option, modes); }
    void setLockOn(bool on, int option, quint32 modes) { set(m_lock, on, option, modes); }
    void setSnapOn(bool on, int option, quint32 modes) { set(m_snap, on, option, modes); }

    void setShowMask(quint32 mask, int option) { put(m_show, mask, option); }
    void setLockMask(quint32 mask, int option) { put(m_lock, mask, option); }
    void setSnapMask(quint32 mask, int option) { put(m_snap, mask, option); }

    bool operator==(const bxDisplayOptions& other) const
    {
        return m_show == other.m_show && m_lock == other.m_lock && m_snap == other.m_snap;
    }

private:
    using Masks = std::array<quint32, Count>;

    static bool valid(int option) { return option >= 0 && option < Count; }
    static bool test(const Masks& masks, int option, quint32 modes)
    {
        return valid(option) && (masks[size_t(option)] & modes) != 0;
    }
    static void set(Masks& masks, bool on, int option, quint32 modes);
    static void put(Masks& masks, quint32 mask, int option)
    {
        if (valid(option))
            masks[size_t(option)] = mask;
    }

    Masks m_show{};
    Masks m_lock{};
    Masks m_snap{};
};
