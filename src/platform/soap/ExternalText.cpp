#include "soap/ExternalText.h"

#include <QRegularExpression>

namespace vazod::soap {

bool IsExternalOptionText(const QString &text) {
    return text.startsWith(u'[');
}

QString ExternalTextValue(const QString &text, const QString &key) {
    if (!IsExternalOptionText(text)) return {};
    const QRegularExpression pair(QStringLiteral(R"re((\w+)\s*=\s*"([^"]*)")re"));
    for (const auto &match : pair.globalMatch(text))
        if (match.captured(1) == key) return match.captured(2);
    return {};
}

} // namespace vazod::soap
