#pragma once
// The engine's event-driven XML reader over Expat: readers derive from it
// and override the events they need. Texts arrive as UTF-8 whatever the
// document's own encoding.
//
// A document is untrusted input: external entities are never loaded, and
// Expat's limits on entity amplification stay in force, so an entity bomb
// ends the parse with an error.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

typedef struct XML_ParserStruct* XML_Parser;

namespace xml {

class XmlParser {
public:
    // The size of the blocks read from the stream and handed to Expat.
    static constexpr size_t kBlockSize = 49152;

    // Creates no Expat parser yet; parse does.
    XmlParser() = default;
    virtual ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // attributes: name, value, name, value, ..., null.
    virtual void startElement(const char* name, const char** attributes);
    virtual void endElement(const char* name);
    // Text of the given length, not null-terminated; one run of text may
    // arrive in several pieces.
    virtual void characterData(const char* text, int length);
    // Further events, ignored unless a reader overrides them.
    virtual void processingInstruction(const char* target, const char* data);
    virtual void comment(const char* text);
    virtual void startCdataSection();
    virtual void endCdataSection();
    virtual void startDoctype(const char* name, const char* systemId, const char* publicId);
    virtual void endDoctype();
    // standalone: -1 when the declaration does not say, else 0 or 1.
    virtual void xmlDeclaration(const char* version, const char* encoding, int standalone);

    // Parses the stream from its position to its end, in blocks of
    // kBlockSize bytes. True when the whole document was parsed or a
    // handler ended the parse with stop(); false for a document that is not
    // well-formed (errorText says why). An exception thrown by a handler
    // ends the parse and is thrown on from here, once Expat has returned.
    // A parse started from inside a handler gives false.
    bool parse(std::istream& in);

    // From inside a handler: no further events; parse gives true.
    void stop();

    // Expat's description of the last failure with its line, empty after
    // a successful parse.
    const std::string& errorText() const { return errorText_; }

private:
    static void onStartElement(void* self, const char* name, const char** attributes);
    static void onEndElement(void* self, const char* name);
    static void onCharacterData(void* self, const char* text, int length);
    static void onProcessingInstruction(void* self, const char* target, const char* data);
    static void onComment(void* self, const char* text);
    static void onStartCdata(void* self);
    static void onEndCdata(void* self);
    static void onStartDoctype(void* self, const char* name, const char* systemId, const char* publicId,
                               int hasInternalSubset);
    static void onEndDoctype(void* self);
    static void onXmlDeclaration(void* self, const char* version, const char* encoding, int standalone);

    // Runs one event, keeping an exception for parse to throw on.
    template <class Event>
    void guarded(Event&& event);

    void freeParser();

    XML_Parser parser_ = nullptr;
    bool parsing_ = false;
    bool stopped_ = false;
    std::exception_ptr pending_;
    std::string errorText_;
};

} // namespace xml
