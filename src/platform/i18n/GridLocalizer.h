#pragma once
// TcxLocalizer: the translation switch of the library's data grids and date edits.
// It loads a translation file (format in README.md: one section per language, keys
// naming the grids' built-in texts), selects one of its languages and, once active,
// supplies the texts every grid asks for through GridText.

#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "i18n/IniFile.h"

namespace vazod::i18n {

// A file that exists but cannot be read.
class EFOpenError : public core::Exception {
  public:
    using Exception::Exception;
};

class TcxLocalizer {
  public:
    TcxLocalizer() = default;
    ~TcxLocalizer();
    TcxLocalizer(const TcxLocalizer &) = delete;
    TcxLocalizer &operator=(const TcxLocalizer &) = delete;

    // Replaces the languages with those of the file; EFOpenError when it cannot be
    // read. The selected index is clamped to the new languages.
    void LoadFromFile(const std::string &fileName);
    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    std::string LanguageName(int index) const;

    // -1 selects the built-in texts; any index is clamped to -1 .. LanguageCount()-1.
    void SetLanguageIndex(int index);
    int LanguageIndex() const { return index_; }

    // While active (one localizer per process at a time), GridText reads from it.
    void SetActive(bool active);
    bool Active() const { return active_; }

    // The text of `key` in the selected language; null when it has none.
    const std::string *Translation(const std::string &key) const;

  private:
    std::vector<TIniSection> languages_;
    int index_ = -1;
    bool active_ = false;
};

// Built-in texts of the grids, by key, in the order the README lists them.
const std::vector<std::pair<std::string, std::string>> &GridBuiltInTexts();
// The active localizer's text of `key`, else the library language's text
// (LibraryTexts.h), else the built-in English text (the key itself when it names
// no built-in text).
std::string GridText(const std::string &key);

// Path of "traducaodevexpress.ini" in the folder of the running executable.
std::string TranslationFilePath();
// What the data module does on creation: when `fileName` exists, load it, select
// `languageIndex` (clamped) and activate; returns whether it did. A missing file is
// no error; an unreadable one raises EFOpenError.
bool LoadGridTranslation(TcxLocalizer &localizer, const std::string &fileName,
                         int languageIndex = 1);

} // namespace vazod::i18n
