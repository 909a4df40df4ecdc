#pragma once

// Registers the docking toolkit's pictures (":/images/copy_drag.png",
// ":/images/resources/...") with the resource system; cheap after the first call.
void ensureDockingImages();
