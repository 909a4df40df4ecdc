#include "ui/docking/DockingImages.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static bool registerDockingImages()
{
    Q_INIT_RESOURCE(docking);
    return true;
}

void ensureDockingImages()
{
    static const bool registered = registerDockingImages();
    (void)registered;
}
