#pragma once

// The pictures of the painted controls live in the ui library's resources
// (ui/controls/controls.qrc, drawn by scripts/generate/control_images.py).
// A static library's resources must be registered once before use.
void ensureControlImages();
