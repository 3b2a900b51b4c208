#pragma once
// A streaming XML reader over libexpat for documents that come from outside: it
// refuses any document type declaration (so no DTD, no entity of any kind, and
// nothing is ever fetched), limits the depth of elements and the text gathered for
// one element, and is fed in chunks, so a file of any size is read in flat memory.
//
//   XmlStream xml(handler);
//   while (n = read(buffer)) xml.Feed(buffer, n, /*last=*/false);
//   xml.Feed(nullptr, 0, true);
//
// Names reach the handler without their namespace (the local name); the reader
// keeps no tree.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Exceptions.h"

struct XML_ParserStruct;

namespace vazod::xml {

// Input that is not well-formed XML, or that the reader refuses; the message says
// why and where (line).
class EXmlError : public core::Exception {
  public:
    using core::Exception::Exception;
};

struct XmlAttribute {
    std::string_view name; // local name
    std::string_view value;
};

class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(std::string_view name,
                              const std::vector<XmlAttribute> &attributes) = 0;
    // `text` is the character data of an element without children (untrimmed), up
    // to the limit; an element with children gets none (the blanks between them
    // are dropped as they come, so a long file never gathers them).
    virtual void EndElement(std::string_view name, std::string_view text) = 0;
};

struct XmlLimits {
    int maxDepth = 64;
    std::size_t maxTextBytes = 64 * 1024; // text of one element
};

class XmlStream {
  public:
    explicit XmlStream(XmlHandler &handler, XmlLimits limits = {});
    ~XmlStream();
    XmlStream(const XmlStream &) = delete;
    XmlStream &operator=(const XmlStream &) = delete;

    // Parses the next bytes; `last` ends the document. Raises EXmlError, and also
    // what the handler raises.
    void Feed(const char *data, std::size_t size, bool last);
    // Stops the parse from inside a handler with this message (raised by Feed).
    void Refuse(const std::string &message);
    long Line() const;

  private:
    static void OnStart(void *self, const char *name, const char **attributes);
    static void OnEnd(void *self, const char *name);
    static void OnText(void *self, const char *text, int length);
    static void OnDoctype(void *self, const char *, const char *, const char *, int);
    static void OnEntity(void *self, const char *, int, const char *, int, const char *,
                         const char *, const char *, const char *);
    void Fail(const std::string &message);

    XML_ParserStruct *parser_;
    XmlHandler &handler_;
    XmlLimits limits_;
    struct Open {
        std::string text;
        bool hasChildren = false;
    };
    std::vector<Open> open_; // one per open element
    std::vector<XmlAttribute> attributes_;
    std::string refusal_;
    std::exception_ptr handlerError_;
};

} // namespace vazod::xml
