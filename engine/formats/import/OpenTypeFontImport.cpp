#include <exception>
#include <ostream>

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/OpenTypeImport.h"
#include "engine/opentype/Parser.h"

namespace sx {

bool importOpenTypeFont(FontImporter& job, const OTImportOptions& options, ot::TableServer& server)
{
    // Shows the progress for the reading and hides it whatever happens.
    struct Shown {
        explicit Shown(const FontImporter& j) : job(j)
        {
            if (job.progress)
                job.progress(1, 1);
        }
        ~Shown()
        {
            if (job.progress)
                job.progress(1, 0);
        }
        const FontImporter& job;
    } shown(job);
    try {
        FontFace face(nullptr, nullptr);
        ot::Parser parser(&face, server);
        if (!parser.read(options, job.progress))
            return false;
        face.font->path = job.path();
        face.style->path = job.path();
        postImportProcessing(face);
        job.addFace(face);
        return true;
    } catch (const ot::Exception& e) {
        if (e.code() == ot::error::kCancelled)
            logStream() << "Operation was cancelled by user" << std::endl;
        else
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
