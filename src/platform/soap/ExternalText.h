#pragma once
// The bracketed texts that registrations carry, such as [ReturnName="BuscarMDFesResult"],
// [ArrayItemName="string"] or [Namespace="..."]. A text without brackets is a plain name.

#include <QString>

namespace vazod::soap {

// The value of `key` in a bracketed text; empty when absent.
QString ExternalTextValue(const QString &text, const QString &key);
// Whether the text is bracketed (options) rather than a plain name.
bool IsExternalOptionText(const QString &text);

} // namespace vazod::soap
