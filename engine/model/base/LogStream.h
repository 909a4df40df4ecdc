#pragma once

#include <iosfwd>

namespace sx {

// The engine's diagnostic stream: where readers and writers report what
// they skipped or could not read. The standard error stream until the
// application points it elsewhere (the main window collects it for its
// output panel). Not locked: the engine runs on one thread at a time.
std::ostream& logStream();
// Redirects the log; null goes back to the standard error stream. The
// stream must outlive its use as the log.
void setLogStream(std::ostream* stream);

}  // namespace sx
