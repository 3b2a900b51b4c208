#pragma once
// TsiLang: the translation component of one window. It holds, per component and
// translatable property (caption, hint, items, font name), one text per language,
// and switches the window's texts at once when its language changes. Linked to a
// dispatcher, it follows the dispatcher's active language from the moment it is
// linked, so a window created later starts in the active language.
//
// Only the properties in its table change: data bindings, SQL, file names, edit
// masks and the like are never touched.

#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "i18n/LangDispatcher.h"
#include "ui/Dialogs.h"

class QWidget;

namespace vazod::i18n {

enum class TTextKind { Caption, Hint, Items, FontName };

class TsiLang : public QObject, public TLanguageObserver {
  public:
    // `form` is the window whose components it translates (it also owns the
    // component); `formKey` is the key of the window's own caption (its class name).
    TsiLang(QWidget *form, const char *name, std::string formKey,
            std::vector<std::string> languages = {"Portuguese", "Spanish", "English"});
    ~TsiLang() override;

    // One text per language, in language order. An empty font name leaves the
    // font as it is in that language.
    void AddText(const std::string &key, TTextKind kind, std::vector<std::string> texts);
    // One item list per language.
    void AddItems(const std::string &key, std::vector<std::vector<std::string>> items);
    // Message-box captions and buttons, one set per language.
    void SetMessageTexts(std::vector<ui::TMsgDlgTexts> texts);

    int NumOfLanguages() const { return static_cast<int>(languages_.size()); }
    int ActiveLanguage() const { return active_; }
    // Applies language `language` (from 1); a number outside the component's
    // languages leaves every text as it is.
    void SetActiveLanguage(int language);

    // Links to `dispatcher` (null unlinks) and takes its active language at once.
    void SetDispatcher(TsiLangDispatcher *dispatcher);
    TsiLangDispatcher *Dispatcher() const { return dispatcher_; }

    // The text of `key` in the active language; empty when there is none.
    std::string Text(const std::string &key, TTextKind kind) const;

    void LanguageChanged(int language) override { SetActiveLanguage(language); }
    void DispatcherDestroyed(TsiLangDispatcher *dispatcher) override;

  private:
    void Apply();
    QObject *Target(const std::string &key) const;

    QWidget *form_;
    std::string formKey_;
    std::vector<std::string> languages_;
    int active_ = 1;
    TsiLangDispatcher *dispatcher_ = nullptr;
    std::vector<std::pair<std::pair<std::string, TTextKind>, std::vector<std::string>>> texts_;
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> items_;
    std::vector<ui::TMsgDlgTexts> messageTexts_;
};

} // namespace vazod::i18n
