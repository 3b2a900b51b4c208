#pragma once
// The library's own texts in its interface language (1 Portuguese, 2 Spanish,
// 3 English), beside the windows' translation components: the message boxes'
// captions and buttons, the grids' built-in texts, and Qt's own translations
// (print dialog, standard buttons), which Debian ships in QLibraryInfo's
// TranslationsPath (package qt6-translations-l10n). They follow the main dispatcher
// from the moment it is registered (SetMainDispatcher); until then they are the
// built-in English ones.

#include <string>

#include "ui/Dialogs.h"

namespace vazod::i18n {

// Captions and buttons of the message boxes in `language`; English outside 1..3.
ui::TMsgDlgTexts LibraryMessageTexts(int language);

// Switches the library's texts to `language` (a number outside 1..3 changes nothing):
// the message boxes, the grid texts and, when a Qt application exists, Qt's own
// translations.
void ApplyLibraryLanguage(int language);
int LibraryLanguage();

// The grid text of `key` in the library's language; null when it has none (then the
// built-in English text stands).
const std::string *LibraryGridText(const std::string &key);

// Locale of Qt's translations for `language`: "pt_BR", "es", "en".
std::string QtTranslationLocale(int language);
// Whether Qt's translation of the current language is installed (English needs none).
bool QtTranslationInstalled();

// Follows `dispatcher`'s language; null stops following and takes Qt's catalogues
// off the application again. SetMainDispatcher calls it.
void FollowDispatcher(class TsiLangDispatcher *dispatcher);

} // namespace vazod::i18n
