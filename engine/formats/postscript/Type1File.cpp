#include "engine/formats/postscript/Type1Writer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace sx {

bool writeType1File(const std::string& path, const Style& style, const Font& font, const T1ExportOptions& options,
                    std::function<bool(uint64_t, uint64_t)> progress)
{
    if (path.empty())
        return false;
    // A unique file beside the target, so the rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    close(fd);
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            Type1Writer writer(style, font, &out);
            writer.setProgress(std::move(progress));
            ok = writer.write(options);
            out.close();
            ok = ok && !out.fail();
        }
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace sx
