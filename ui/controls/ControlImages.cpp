#include "ui/controls/ControlImages.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static bool registerControlImages()
{
    Q_INIT_RESOURCE(controls);
    return true;
}

void ensureControlImages()
{
    static const bool registered = registerControlImages();
    (void)registered;
}
