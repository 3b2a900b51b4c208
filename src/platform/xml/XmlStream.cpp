#include "xml/XmlStream.h"

#include <cstring>
#include <exception>

#include <expat.h>

namespace vazod::xml {

namespace {

std::string_view LocalName(const char *name) {
    // Names arrive as "namespace|local" (the parser splits them at '|').
    const char *bar = std::strrchr(name, '|');
    return bar ? std::string_view(bar + 1) : std::string_view(name);
}

} // namespace

XmlStream::XmlStream(XmlHandler &handler, XmlLimits limits)
    : parser_(XML_ParserCreateNS(nullptr, '|')), handler_(handler), limits_(limits) {
    if (!parser_) throw EXmlError("sem memória para ler o XML");
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlStream::OnStart, &XmlStream::OnEnd);
    XML_SetCharacterDataHandler(parser_, &XmlStream::OnText);
    // A document type declaration is where DTDs and entities live: none is needed by
    // the documents read here, so its mere presence ends the parse.
    XML_SetStartDoctypeDeclHandler(parser_, &XmlStream::OnDoctype);
    XML_SetEntityDeclHandler(parser_, &XmlStream::OnEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream() {
    XML_ParserFree(parser_);
}

long XmlStream::Line() const {
    return static_cast<long>(XML_GetCurrentLineNumber(parser_));
}

void XmlStream::Fail(const std::string &message) {
    if (refusal_.empty()) refusal_ = message;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlStream::Refuse(const std::string &message) {
    Fail(message);
}

void XmlStream::OnStart(void *self, const char *name, const char **attributes) {
    auto &s = *static_cast<XmlStream *>(self);
    if (static_cast<int>(s.open_.size()) >= s.limits_.maxDepth)
        return s.Fail("elementos aninhados além do limite de " +
                      std::to_string(s.limits_.maxDepth) + " níveis");
    s.attributes_.clear();
    for (const char **a = attributes; *a; a += 2)
        s.attributes_.push_back({LocalName(a[0]), a[1]});
    if (!s.open_.empty()) {
        s.open_.back().hasChildren = true;
        s.open_.back().text.clear();
    }
    s.open_.emplace_back();
    try {
        s.handler_.StartElement(LocalName(name), s.attributes_);
    } catch (...) {
        s.handlerError_ = std::current_exception();
        XML_StopParser(s.parser_, XML_FALSE);
    }
}

void XmlStream::OnEnd(void *self, const char *name) {
    auto &s = *static_cast<XmlStream *>(self);
    std::string text = std::move(s.open_.back().text);
    s.open_.pop_back();
    try {
        s.handler_.EndElement(LocalName(name), text);
    } catch (...) {
        s.handlerError_ = std::current_exception();
        XML_StopParser(s.parser_, XML_FALSE);
    }
}

void XmlStream::OnText(void *self, const char *text, int length) {
    auto &s = *static_cast<XmlStream *>(self);
    if (s.open_.empty() || s.open_.back().hasChildren) return;
    std::string &own = s.open_.back().text;
    if (own.size() + static_cast<std::size_t>(length) > s.limits_.maxTextBytes)
        return s.Fail("texto de um elemento além do limite de " +
                      std::to_string(s.limits_.maxTextBytes) + " bytes");
    own.append(text, static_cast<std::size_t>(length));
}

void XmlStream::OnDoctype(void *self, const char *, const char *, const char *, int) {
    static_cast<XmlStream *>(self)->Fail("declaração de tipo de documento (DTD) não é aceita");
}

void XmlStream::OnEntity(void *self, const char *, int, const char *, int, const char *,
                         const char *, const char *, const char *) {
    static_cast<XmlStream *>(self)->Fail("declaração de entidade não é aceita");
}

void XmlStream::Feed(const char *data, std::size_t size, bool last) {
    // The parser takes an int length: larger buffers go in slices.
    constexpr std::size_t kSlice = 1 << 30;
    while (size > kSlice) {
        Feed(data, kSlice, false);
        data += kSlice;
        size -= kSlice;
    }
    const XML_Status status =
        XML_Parse(parser_, data, static_cast<int>(size), last ? XML_TRUE : XML_FALSE);
    if (handlerError_) std::rethrow_exception(handlerError_);
    if (!refusal_.empty()) throw EXmlError(refusal_ + " (linha " + std::to_string(Line()) + ")");
    if (status != XML_STATUS_OK)
        throw EXmlError(std::string("XML malformado: ") +
                        XML_ErrorString(XML_GetErrorCode(parser_)) + " (linha " +
                        std::to_string(Line()) + ")");
}

} // namespace vazod::xml
