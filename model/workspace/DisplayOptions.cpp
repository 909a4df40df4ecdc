#include "model/workspace/DisplayOptions.h"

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
