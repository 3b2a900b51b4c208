#pragma once
// TsiLangDispatcher: the library's interface language. Languages are numbered from
// 1; the translation components linked to a dispatcher follow its active language.

#include <string>
#include <vector>

namespace vazod::i18n {

class TsiLangDispatcher;

// A translation component (or anything else) that follows a dispatcher.
class TLanguageObserver {
  public:
    virtual ~TLanguageObserver() = default;
    // The dispatcher's active language became `language` (any number; a component
    // ignores one it has no texts for).
    virtual void LanguageChanged(int language) = 0;
    // The dispatcher is going away; drop the link.
    virtual void DispatcherDestroyed(TsiLangDispatcher *dispatcher) = 0;
};

class TsiLangDispatcher {
  public:
    // 1 "Portuguese", 2 "Spanish", 3 "English"; active 1.
    TsiLangDispatcher();
    explicit TsiLangDispatcher(std::vector<std::string> languages, int active = 1);
    ~TsiLangDispatcher();
    TsiLangDispatcher(const TsiLangDispatcher &) = delete;
    TsiLangDispatcher &operator=(const TsiLangDispatcher &) = delete;

    int NumOfLanguages() const { return static_cast<int>(languages_.size()); }
    // Name of language `n` (from 1); empty outside the range.
    std::string LangName(int n) const;

    int ActiveLanguage() const { return active_; }
    // Stores any number and tells every observer, even when it is unchanged, so a
    // component that missed a change catches up.
    void SetActiveLanguage(int language);

    void Subscribe(TLanguageObserver *observer);
    void Unsubscribe(TLanguageObserver *observer);

  private:
    std::vector<std::string> languages_;
    int active_;
    std::vector<TLanguageObserver *> observers_;
};

// The dispatcher new translation components link to (the data module's
// siLangDispatcher_Main registers itself). Null when none is registered. The
// library's own texts (LibraryTexts.h) follow the registered one.
TsiLangDispatcher *MainDispatcher();
void SetMainDispatcher(TsiLangDispatcher *dispatcher);

} // namespace vazod::i18n
