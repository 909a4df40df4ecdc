#include "engine/formats/XmlParser.h"

#include <expat.h>

#include <istream>
#include <vector>

namespace xml {

XmlParser::~XmlParser() { freeParser(); }

void XmlParser::startElement(const char*, const char**) {}
void XmlParser::endElement(const char*) {}
void XmlParser::characterData(const char*, int) {}
void XmlParser::processingInstruction(const char*, const char*) {}
void XmlParser::comment(const char*) {}
void XmlParser::startCdataSection() {}
void XmlParser::endCdataSection() {}
void XmlParser::startDoctype(const char*, const char*, const char*) {}
void XmlParser::endDoctype() {}
void XmlParser::xmlDeclaration(const char*, const char*, int) {}

void XmlParser::freeParser()
{
    if (parser_)
        XML_ParserFree(parser_);
    parser_ = nullptr;
}

void XmlParser::stop()
{
    if (parser_ && parsing_ && !stopped_) {
        stopped_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }
}

// Expat is C: nothing may unwind through its frames. An exception is kept,
// the parse stopped, and parse throws it on after Expat has returned.
template <class Event>
void XmlParser::guarded(Event&& event)
{
    if (pending_ || stopped_)
        return; // Expat may still deliver an event or two after a stop
    try {
        event();
    } catch (...) {
        pending_ = std::current_exception();
        if (!stopped_) {
            stopped_ = true;
            XML_StopParser(parser_, XML_FALSE);
        }
    }
}

void XmlParser::onStartElement(void* self, const char* name, const char** attributes)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->startElement(name, attributes); });
}

void XmlParser::onEndElement(void* self, const char* name)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->endElement(name); });
}

void XmlParser::onCharacterData(void* self, const char* text, int length)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->characterData(text, length); });
}

void XmlParser::onProcessingInstruction(void* self, const char* target, const char* data)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->processingInstruction(target, data); });
}

void XmlParser::onComment(void* self, const char* text)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->comment(text); });
}

void XmlParser::onStartCdata(void* self)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->startCdataSection(); });
}

void XmlParser::onEndCdata(void* self)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->endCdataSection(); });
}

void XmlParser::onStartDoctype(void* self, const char* name, const char* systemId, const char* publicId, int)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->startDoctype(name, systemId, publicId); });
}

void XmlParser::onEndDoctype(void* self)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->endDoctype(); });
}

void XmlParser::onXmlDeclaration(void* self, const char* version, const char* encoding, int standalone)
{
    auto* p = static_cast<XmlParser*>(self);
    p->guarded([&] { p->xmlDeclaration(version, encoding, standalone); });
}

bool XmlParser::parse(std::istream& in)
{
    if (parsing_)
        return false;
    freeParser();
    errorText_.clear();
    pending_ = nullptr;
    stopped_ = false;
    parser_ = XML_ParserCreate(nullptr);
    if (!parser_) {
        errorText_ = "out of memory";
        return false;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, onStartElement, onEndElement);
    XML_SetCharacterDataHandler(parser_, onCharacterData);
    XML_SetProcessingInstructionHandler(parser_, onProcessingInstruction);
    XML_SetCommentHandler(parser_, onComment);
    XML_SetCdataSectionHandler(parser_, onStartCdata, onEndCdata);
    XML_SetDoctypeDeclHandler(parser_, onStartDoctype, onEndDoctype);
    XML_SetXmlDeclHandler(parser_, onXmlDeclaration);
    // External entities are never fetched: no parameter entities outside
    // the document and no handler for external general entities.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);

    parsing_ = true;
    bool ok = in.good();
    if (!ok)
        errorText_ = "the stream cannot be read";
    std::vector<char> block(kBlockSize);
    while (ok) {
        in.read(block.data(), std::streamsize(block.size()));
        const std::streamsize n = in.gcount();
        if (in.bad()) {
            errorText_ = "the stream cannot be read";
            ok = false;
            break;
        }
        const bool last = !in.good();
        if (XML_Parse(parser_, block.data(), int(n), last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
            const XML_Error code = XML_GetErrorCode(parser_);
            if (code != XML_ERROR_ABORTED) {
                errorText_ = std::string(XML_ErrorString(code)) + " at line " +
                             std::to_string(XML_GetCurrentLineNumber(parser_));
                ok = false;
            }
            break;
        }
        if (last)
            break;
    }
    parsing_ = false;
    if (pending_) {
        std::exception_ptr e = pending_;
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
    return ok;
}

} // namespace xml
