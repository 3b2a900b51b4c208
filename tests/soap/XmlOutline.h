#pragma once
// The elements of an XML document as paths of local names with their namespace,
// text and attributes, so tests can say what an envelope holds without comparing
// bytes.

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <vector>

namespace vazod::soap::test {

struct OutlineElement {
    QString path; // "Envelope/Body/ConsultaCepResponse/return"
    QString nameSpace;
    QString text; // direct text of a leaf, "" otherwise
    QXmlStreamAttributes attributes;
};

std::vector<OutlineElement> Outline(const QByteArray &document);
// The first element with that path; fails the test when there is none.
const OutlineElement *Find(const std::vector<OutlineElement> &outline, const QString &path);
int CountPath(const std::vector<OutlineElement> &outline, const QString &path);

} // namespace vazod::soap::test
