#pragma once

class QWidget;
class YPanelWidget;
class YToolbar;

// What the window layout reader asks its caller for: the panel widgets and
// tool bars named by id in a saved layout. Null means "no such one".
class YRestoredWindowProvider {
public:
    virtual ~YRestoredWindowProvider() = default;
    virtual QWidget* restoredWindow(int id) = 0;
    virtual YPanelWidget* restoredPanel(int id) = 0;
    virtual YToolbar* restoredFrameToolbar(int id, QWidget* frameWindow, int edge) = 0;
    virtual YToolbar* restoredToolbar(int id, int orientation) = 0;
};
