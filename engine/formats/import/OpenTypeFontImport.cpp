#include <exception>
#include <ostream>

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/OpenTypeImport.h"

namespace sx {

bool importOpenTypeFont(FontImporter& job, const OTImportOptions& options, ot::TableServer& server)
{
    try {
        FontFace face = ot::readOpenTypeFace(server, options);
        face.font->path = job.path();
        face.style->path = job.path();
        postImportProcessing(face);
        job.addFace(face);
        return true;
    } catch (const ot::Exception& e) {
        ot::reportException(e, logStream());
    } catch (const std::bad_alloc&) {
        logStream() << "Error: not enough memory to read " << job.path() << std::endl;
    } catch (const std::exception& e) {
        logStream() << "Error: " << e.what() << std::endl;
    }
    return false;
}

void postImportProcessing(FontFace& face)
{
    if (!face.style)
        return;
    FontDimensions& m = face.style->metrics;
    if (m.upm == 0) {
        logStream() << "Error: UPM is zero, assigning 1000" << std::endl;
        m.upm = 1000;
    }
    if (m.ascender == 0) {
        m.ascender = m.upm * 0.75;
        logStream() << "Warning: ascender is zero, assigning " << m.ascender << std::endl;
    }
}

}  // namespace sx
