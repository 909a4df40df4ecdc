#pragma once

class QCoreApplication;

namespace braxel {

// Names under which the settings store and the user folders are kept.
inline constexpr const char* kOrganisationName = "Braxel";
inline constexpr const char* kApplicationName = "braxel";

// Gives a freshly made application object its identity. Called by main()
// before anything reads settings, and by the tests the same way.
void setupApplication(QCoreApplication& app);

} // namespace braxel
