#include "engine/formats/webfonts/EotWriter.h"

#include <ostream>
#include <utility>

#include "engine/formats/webfonts/EotEncoder.h"
#include "engine/formats/webfonts/MtxLzcomp.h"
#include "engine/formats/webfonts/SfntInput.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/opentype/Writer.h"

namespace eot {

namespace {

constexpr const char* kWriteFailed = "Could not write EOT file";

}  // namespace

Writer::Writer(const sx::FontFace& face, std::string trueTypePath, std::ostream* out, std::istream* in,
               std::function<bool(int, int)> progress)
    : face_(face), trueTypePath_(std::move(trueTypePath)), out_(out), in_(in), progress_(std::move(progress))
{
}

bool Writer::fontData(const sx::OTExportOptions& options, bool sign, std::vector<uint8_t>& sfnt)
{
    if (in_)
        return webfonts::readSfntStream(*in_, sfnt);
    if (!face_.font || !face_.style)
        return false;
    ot::Writer writer(face_.font, face_.style, nullptr);
    writer.progress = progress_;
    const bool ok = trueTypePath_.empty() ? writer.write(options, sign)
                                          : ot::writeOpenTypeFile(writer, trueTypePath_, options, sign);
    if (ok)
        sfnt = writer.bytes();
    return ok;
}

bool Writer::writeEotFile(const sx::OTExportOptions& options, const sx::EOTExportOptions& eot, bool sign)
{
    std::ostream& log = sx::logStream();
    std::vector<uint8_t> sfnt;
    if (!out_ || !fontData(options, sign, sfnt)) {
        log << kWriteFailed << std::endl;
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        try {
            bytes = encode(sfnt, eot.doXORCryptData, eot.doCompression);
        } catch (const mtx::EncodeError& e) {
            // The font is still worth having: stored as it is, only larger.
            log << "Warning: EOT font data written without MicroType Express compression: " << e.what()
                << std::endl;
            bytes = encode(sfnt, eot.doXORCryptData, false);
        }
    } catch (const Exception& e) {
        log << e.what() << std::endl;
        return false;
    }
    out_->write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out_->flush();
    if (!*out_) {
        log << kWriteFailed << std::endl;
        return false;
    }
    return true;
}

}  // namespace eot
