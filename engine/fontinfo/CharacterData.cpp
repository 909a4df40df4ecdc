#include "engine/fontinfo/CharacterData.h"

#include <fstream>

#include "engine/fontinfo/CodePage.h"
#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/InputFile.h"
#include "engine/fontinfo/UnicodeRanges.h"

namespace sx {
namespace {

// Tries the file in each folder until one loads.
template <class Load>
void loadFirst(const std::vector<std::string>& folders, const char* file, Load load)
{
    for (const std::string& folder : folders) {
        std::ifstream in;
        openInputFile(in, folder + "/data/" + file, std::ios::binary);
        if (in.good() && load(in))
            return;
    }
}

} // namespace

void loadCharacterData(const std::vector<std::string>& dataFolders)
{
    EncodingRegistry& encodings = EncodingRegistry::global();
    CodePageRegistry& codePages = CodePageRegistry::global();
    for (const std::string& folder : dataFolders) {
        encodings.loadEncodingFolder(folder + "/encoding");
        codePages.loadCodePageFolder(folder + "/codepage");
    }
    encodings.sortEncodings();
    codePages.sortCodePages();
    loadFirst(dataFolders, "alias.dat", [&](std::istream& in) { return encodings.loadAliases(&in); });
    loadFirst(dataFolders, "vendor.dat", [&](std::istream& in) { return encodings.loadVendorCodes(&in); });
    loadFirst(dataFolders, "uranges.dat",
              [](std::istream& in) { return readUnicodeRanges(in, unicodeRanges()); });
}

} // namespace sx
