// The number edit's key filter under any sequence of keys, caret moves and
// selections: the text stays a plain fixed-point number (an optional leading minus,
// digits, at most one decimal separator with at most Decimals digits behind it).
// Input: the first byte chooses Decimals (0 to 4), each further byte one action.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>

#include "forms/NumEdit.h"

using vazod::saidas::TNumEdit;

namespace {

TNumEdit *edit = nullptr;
QChar separator;

void Key(int key, const QString &text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
}

bool WellFormed(const QString &t, int decimals) {
    int at = 0;
    if (t.startsWith(u'-')) at = 1;
    int sep = -1;
    for (int i = at; i < t.length(); ++i) {
        if (t[i] == separator && sep < 0)
            sep = i;
        else if (!t[i].isDigit())
            return false;
    }
    return sep < 0 || t.length() - sep - 1 <= decimals;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "numedit_fuzz";
    static char *argv[] = {arg0, nullptr};
    new QApplication(argc, argv); // lives as long as the process
    edit = new TNumEdit(nullptr);
    edit->SetDecimals(2);
    edit->setText("");
    separator = edit->FilterKey(u'.'); // the locale's separator, as typed
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const int decimals = data[0] % 5;
    edit->SetDecimals(decimals);
    edit->setText("");
    static const char typed[] = "0123456789,.-+ e";
    for (size_t i = 1; i < size; ++i) {
        const uint8_t b = data[i];
        const int length = static_cast<int>(edit->text().length());
        switch (b % 8) {
        case 0:
        case 1:
        case 2: {
            const QString ch(QChar(typed[(b / 8) % (sizeof typed - 1)]));
            Key(0, ch);
            break;
        }
        case 3: Key((b / 8) % 2 ? Qt::Key_Backspace : Qt::Key_Delete); break;
        case 4: edit->setCursorPosition(length == 0 ? 0 : (b / 8) % (length + 1)); break;
        case 5: edit->selectAll(); break;
        case 6:
            if (length > 0) edit->setSelection((b / 8) % length, 1 + (b / 64) % 3);
            break;
        default: Key((b / 8) % 2 ? Qt::Key_Home : Qt::Key_End);
        }
        if (std::getenv("NUMEDIT_TRACE"))
            std::fprintf(stderr, "%d action %u -> '%s'\n", decimals, b,
                         edit->text().toUtf8().constData());
        if (!WellFormed(edit->text(), decimals)) std::abort();
    }
    return 0;
}
