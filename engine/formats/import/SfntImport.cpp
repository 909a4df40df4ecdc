#include "engine/formats/import/SfntImport.h"

#include <memory>
#include <ostream>

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/OpenTypeImport.h"
#include "engine/opentype/TableServer.h"

namespace sx {

namespace {

bool importFace(FontImporter& job, const std::shared_ptr<const std::vector<uint8_t>>& bytes, uint64_t directoryOffset)
{
    try {
        ot::FontFile file(bytes, directoryOffset);
        ot::FileTableServer server(file);
        return importOpenTypeFont(job, job.options.otimport, server);
    } catch (const ot::Exception& e) {
        ot::reportException(e, logStream());
    }
    return false;
}

}  // namespace

bool importSfntData(FontImporter& job, std::vector<uint8_t> data)
{
    const auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    if (!ot::FontFile::isCollection(bytes->data(), bytes->size()))
        return importFace(job, bytes, 0);
    std::vector<uint32_t> faces;
    try {
        faces = ot::FontFile::collectionFaceOffsets(bytes->data(), bytes->size());
    } catch (const ot::Exception& e) {
        ot::reportException(e, logStream());
        return false;
    }
    if (job.faceIndex >= 0) {
        if (size_t(job.faceIndex) >= faces.size()) {
            logStream() << "Error: the collection has no face " << job.faceIndex << std::endl;
            return false;
        }
        return importFace(job, bytes, faces[size_t(job.faceIndex)]);
    }
    bool any = false;
    for (uint32_t offset : faces)
        any = importFace(job, bytes, offset) || any;
    return any;
}

}  // namespace sx
