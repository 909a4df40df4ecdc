#pragma once

#include <string>
#include <vector>

namespace sx {

// Start-up loading of the character data files of the data folders, given
// in search order (the user's folders first, the application's resources
// last): the encodings of every "<folder>/encoding" and the code pages of
// every "<folder>/codepage" (a name already loaded keeps its first file),
// then "<folder>/data/alias.dat", "vendor.dat" and "uranges.dat", each kind
// taken from the first folder whose file loads. Encodings and code pages
// are sorted at the end. Call once, before anything reads the registries.
void loadCharacterData(const std::vector<std::string>& dataFolders);

} // namespace sx
