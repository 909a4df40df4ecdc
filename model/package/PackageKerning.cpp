// The kerning record of a master of the package.

#include "model/package/Package.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"

sx::Kerning* bxPackage::kerning(const QString& masterName) const
{
    PackageImpl* d = packageImpl();
    sx::FontFace* face = d ? d->existingSxPackage() : nullptr;
    if (!face || !face->font)
        return nullptr;
    sx::Font* font = face->font;
    const PackageMaster* master = masterName.isEmpty() ? nullptr : d->findMaster(masterName);
    if (!master)
        master = d->currentMaster();
    const auto& records = d->masterRecords();
    // The per-master list counts only when it has one record per master.
    if (font->masterKerning.size() == records.size()) {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].get() == master)
                return &font->masterKerning[i];
    }
    return &font->kerning;
}
