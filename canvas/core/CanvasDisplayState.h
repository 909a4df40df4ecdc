#pragma once

// The display state of a canvas as the model sees it: the canvas's own
// display-option table and the edit mode of its active text block (1 when
// there is none). Guide visibility and the other model queries ask it
// through CanvasDisplayOptionsIntf.

#include "model/workspace/CanvasDisplayOptions.h"
#include "model/workspace/DisplayOptions.h"

class CanvasDisplayState : public CanvasDisplayOptionsIntf {
public:
    // Edit mode of a canvas without an active text block.
    static constexpr int DefaultEditMode = 1;

    // Option n is on for the current edit mode (the mode is a bit mask
    // against the option's show mask); off outside 0 to 37.
    bool isDisplayOptionOn(int option) const override;
    bool isDisplayOptionOn2(int option) const;
    bool isDisplayOptionOn3(int option) const;

    bxDisplayOptions& displayOptions() { return m_options; }
    const bxDisplayOptions& displayOptions() const { return m_options; }
    int editMode() const { return m_editMode; }
    void setEditMode(int mode) { m_editMode = mode; }

private:
    bxDisplayOptions m_options;
    int m_editMode = DefaultEditMode;
};
