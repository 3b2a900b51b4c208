#include "ParserPasses.h"

#include <expat.h>
#include <libxml/xmlreader.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <cstring>
#include <pugixml.hpp>
#include <stdexcept>

#include "fiscal/nfe/NfeReader.h"
#include "fiscal/nfe/NfeRules.h"
#include "xml/XmlStream.h"

namespace vazod::bench {

namespace {

struct Counts {
    std::size_t elements = 0, textBytes = 0;
};

class CountingHandler : public xml::XmlHandler {
  public:
    void StartElement(std::string_view, const std::vector<xml::XmlAttribute> &) override {
        ++counts.elements;
    }
    void EndElement(std::string_view, std::string_view text) override {
        counts.textBytes += text.size();
    }
    Counts counts;
};

void Fail(const char *parser) {
    throw std::runtime_error(std::string(parser) + ": the invoice did not parse");
}

} // namespace

std::size_t BytesAlone(std::string_view xml) {
    std::size_t tags = 0;
    for (const char *p = xml.data(), *end = p + xml.size();
         (p = static_cast<const char *>(std::memchr(p, '<', static_cast<std::size_t>(end - p))));
         ++p)
        ++tags;
    return tags;
}

std::size_t ExpatAlone(std::string_view xml) {
    Counts counts;
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(
        parser, [](void *c, const char *, const char **) { ++static_cast<Counts *>(c)->elements; },
        [](void *, const char *) {});
    XML_SetCharacterDataHandler(parser, [](void *c, const char *, int n) {
        static_cast<Counts *>(c)->textBytes += static_cast<std::size_t>(n);
    });
    const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!ok) Fail("expat");
    return counts.elements + counts.textBytes;
}

std::size_t XmlStreamPass(std::string_view xml) {
    CountingHandler handler;
    xml::XmlStream stream(handler);
    stream.Feed(xml.data(), xml.size(), true);
    return handler.counts.elements + handler.counts.textBytes;
}

std::size_t NfeReaderPass(std::string_view xml) {
    const fiscal::nfe::NfeFileContent content = fiscal::nfe::ReadNfeXml(xml);
    if (content.invoices.size() != 1) Fail("NfeStreamReader");
    const auto &invoice = content.invoices.front();
    const auto situation = fiscal::nfe::ProtocolSituation(invoice);
    if (!situation) Fail("NfeStreamReader (protocol)");
    return fiscal::nfe::BookFigures(invoice, *situation).lines.size();
}

std::size_t Libxml2Reader(std::string_view xml) {
    xmlTextReaderPtr reader = xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr,
                                                 "UTF-8", XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!reader) Fail("libxml2");
    Counts counts;
    int status;
    while ((status = xmlTextReaderRead(reader)) == 1) {
        const int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_ELEMENT) ++counts.elements;
        if (type == XML_READER_TYPE_TEXT) {
            const xmlChar *value = xmlTextReaderConstValue(reader);
            counts.textBytes += value ? std::strlen(reinterpret_cast<const char *>(value)) : 0;
        }
    }
    xmlFreeTextReader(reader);
    if (status != 0) Fail("libxml2");
    return counts.elements + counts.textBytes;
}

std::size_t QtStreamReader(std::string_view xml) {
    QXmlStreamReader reader(
        QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
    Counts counts;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) ++counts.elements;
        if (token == QXmlStreamReader::Characters)
            counts.textBytes += static_cast<std::size_t>(reader.text().size());
    }
    if (reader.hasError()) Fail("QXmlStreamReader");
    return counts.elements + counts.textBytes;
}

std::size_t PugiDom(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default)) Fail("pugixml");
    Counts counts;
    struct Walker : pugi::xml_tree_walker {
        Counts *c = nullptr;
        bool for_each(pugi::xml_node &node) override {
            if (node.type() == pugi::node_element) ++c->elements;
            if (node.type() == pugi::node_pcdata) c->textBytes += std::strlen(node.value());
            return true;
        }
    } walker;
    walker.c = &counts;
    document.traverse(walker);
    return counts.elements + counts.textBytes;
}

} // namespace vazod::bench
