/*
 * Keeps the active language number and tells the subscribed observers, in order of subscription,
 * when it is set and when the dispatcher is destroyed. Observers are plain pointers that the
 * dispatcher does not own. The registered dispatcher is a single pointer for the process, and
 * registering one also makes the library's own texts follow it.
 */
#include "i18n/LangDispatcher.h"

#include <algorithm>

#include "i18n/LibraryTexts.h"

namespace vazod::i18n {

namespace {
TsiLangDispatcher *mainDispatcher = nullptr;
}

TsiLangDispatcher::TsiLangDispatcher()
    : TsiLangDispatcher({"Portuguese", "Spanish", "English"}, 1) {}

TsiLangDispatcher::TsiLangDispatcher(std::vector<std::string> languages, int active)
    : languages_(std::move(languages)), active_(active) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    // The registration is dropped first, so an observer that asks for MainDispatcher() while being
    // told no longer gets this one.
    if (mainDispatcher == this) mainDispatcher = nullptr;
    // Observers unsubscribe while being told; work on a copy.
    const auto observers = observers_;
    for (TLanguageObserver *observer : observers)
        observer->DispatcherDestroyed(this);
}

std::string TsiLangDispatcher::LangName(int n) const {
    if (n < 1 || n > NumOfLanguages()) return {};
    return languages_[static_cast<std::size_t>(n - 1)];
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    // Stored before the observers are told, so one that reads ActiveLanguage() sees the new
    // number.
    active_ = language;
    const auto observers = observers_;
    for (TLanguageObserver *observer : observers)
        observer->LanguageChanged(language);
}

void TsiLangDispatcher::Subscribe(TLanguageObserver *observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TsiLangDispatcher::Unsubscribe(TLanguageObserver *observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

TsiLangDispatcher *MainDispatcher() {
    return mainDispatcher;
}
void SetMainDispatcher(TsiLangDispatcher *dispatcher) {
    mainDispatcher = dispatcher;
    FollowDispatcher(dispatcher);
}

} // namespace vazod::i18n
