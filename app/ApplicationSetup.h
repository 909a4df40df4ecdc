#pragma once

class QCoreApplication;

namespace braxel {

// Names under which the settings store and the user folders are kept.
inline constexpr const char* kOrganisationName = "Braxel";
inline constexpr const char* kApplicationName = "braxel";

// Gives a freshly made application object its identity and the
// preferences their keyring. Called by main() before anything reads
// settings, and by the tests the same way.
void setupApplication(QCoreApplication& app);

// Run by main() before the application object exists: turns on high-DPI
// scaling and reads the interface zoom ("zoomUI", default 1.0) from the
// settings store, then hands it on with handZoomToQt.
void prepareInterfaceZoom();
// A zoom of 1 or more goes to Qt's own scaling ("QT_SCALE_FACTOR", six
// significant digits) and switches the interface's own scaling off; a
// smaller one is left to the interface. True when Qt got it.
bool handZoomToQt(double zoom);

} // namespace braxel
