#include "canvas/core/CanvasDisplayState.h"

bool CanvasDisplayState::isDisplayOptionOn(int option) const
{
    return m_options.isOn(option, quint32(m_editMode));
}

bool CanvasDisplayState::isDisplayOptionOn2(int option) const
{
    return m_options.isLockOn(option, quint32(m_editMode));
}

bool CanvasDisplayState::isDisplayOptionOn3(int option) const
{
    return m_options.isSnapOn(option, quint32(m_editMode));
}
