#pragma once
// One document through each reader the benchmark compares, each visiting every
// element and text of it; each returns a count, so that no pass can be left out.
//   - BytesAlone: a look at every byte (the baseline: reading the same bytes alone);
//   - ExpatAlone: libexpat with callbacks that only count (the parser chosen, bare);
//   - XmlStreamPass: our XmlStream (expat, DOCTYPE refused, limits, texts gathered);
//   - NfeReaderPass: the whole NF-e reader and the book's figures (what the
//     conferência runs);
//   - Libxml2Reader (xmlTextReader), QtStreamReader (QXmlStreamReader), PugiDom
//     (pugixml's in-place DOM): the alternatives, bare like ExpatAlone.

#include <cstddef>
#include <string_view>

namespace vazod::bench {

std::size_t BytesAlone(std::string_view xml);
std::size_t ExpatAlone(std::string_view xml);
std::size_t XmlStreamPass(std::string_view xml);
std::size_t NfeReaderPass(std::string_view xml);
std::size_t Libxml2Reader(std::string_view xml);
std::size_t QtStreamReader(std::string_view xml);
std::size_t PugiDom(std::string_view xml);

} // namespace vazod::bench
