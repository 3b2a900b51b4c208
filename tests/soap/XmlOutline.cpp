/*
 * Flattens an XML document into a list of elements in document order, each under its path of names
 * from the root, which tests then search or count by exact path.
 */
#include "XmlOutline.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace vazod::soap::test {

std::vector<OutlineElement> Outline(const QByteArray &document) {
    std::vector<OutlineElement> elements;
    // Positions rather than pointers, since push_back can move the elements; it grows and shrinks
    // in step with path.
    std::vector<std::size_t> open;
    QStringList path;
    QXmlStreamReader in(document);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            path << in.name().toString();
            elements.push_back(
                {path.join(u'/'), in.namespaceUri().toString(), {}, in.attributes()});
            open.push_back(elements.size() - 1);
        } else if (in.isCharacters() || in.isEntityReference()) {
            // Text goes to the innermost open element: if a holds x, then b with y, then z, a gets
            // xz and b gets y.
            if (!open.empty()) elements[open.back()].text += in.text();
        } else if (in.isEndElement()) {
            path.removeLast();
            open.pop_back();
        }
    }
    // A parse error also ends the loop, so a malformed document fails the test but still returns
    // the elements read so far.
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return elements;
}

const OutlineElement *Find(const std::vector<OutlineElement> &outline, const QString &path) {
    for (const auto &e : outline)
        if (e.path == path) return &e;
    ADD_FAILURE() << "no element " << path.toStdString();
    return nullptr;
}

int CountPath(const std::vector<OutlineElement> &outline, const QString &path) {
    return int(std::count_if(outline.begin(), outline.end(),
                             [&](const OutlineElement &e) { return e.path == path; }));
}

} // namespace vazod::soap::test
