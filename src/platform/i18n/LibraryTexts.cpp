/*
 * Switches the library's own message-box, grid and Qt texts. A dispatcher's change reaches the one
 * Follower object, which calls ApplyLibraryLanguage; that stores the current number, replaces the
 * message-box set and reinstalls Qt's translators. Grid texts are not pushed anywhere:
 * LibraryGridText looks them up by the current number at each call. This state is shared by the
 * whole process, and FollowDispatcher moves the follower from one dispatcher to the next.
 */
#include "i18n/LibraryTexts.h"

#include <array>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "i18n/LangDispatcher.h"

namespace vazod::i18n {

namespace {

// Stays 0 until a language is first applied; LibraryGridText returns null for it, so the built-in
// English texts stand.
int current = 0;

// Grid texts other than English, by language (1 Portuguese, 2 Spanish).
const std::map<std::string, std::array<std::string, 2>> &GridTexts() {
    static const std::map<std::string, std::array<std::string, 2>> texts = {
        {"GridNoDataInfo", {"<Nenhum dado para exibir>", "<No hay datos para mostrar>"}},
        {"GridGroupByBox",
         {"Arraste o título de uma coluna aqui para agrupar por ela",
          "Arrastre el título de una columna aquí para agrupar por ella"}},
        {"GridFindPanelFind", {"Localizar", "Buscar"}},
        {"GridFindPanelClear", {"Limpar", "Limpiar"}},
        {"GridFindPanelInfoText",
         {"Digite o texto a localizar...", "Escriba el texto a buscar..."}},
        {"GridSortAscending", {"Ordem crescente", "Orden ascendente"}},
        {"GridSortDescending", {"Ordem decrescente", "Orden descendente"}},
        {"GridClearSorting", {"Limpar ordenação", "Quitar orden"}},
        {"GridRecordCount", {"Registros: %d", "Registros: %d"}},
        {"DateEditToday", {"Hoje", "Hoy"}},
        {"DateEditClear", {"Limpar", "Limpiar"}},
        {"DateEditNone", {"Nenhuma", "Ninguna"}},
    };
    return texts;
}

// Qt's catalogues of the current language, installed on the application.
std::vector<std::unique_ptr<QTranslator>> &Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}
bool qtLoaded = false;

void RemoveQtTranslation() {
    // The application holds only pointers to the translators, so they are taken off it before
    // clear() deletes them.
    if (QCoreApplication::instance() != nullptr)
        for (auto &t : Installed())
            QCoreApplication::removeTranslator(t.get());
    Installed().clear();
    qtLoaded = false;
}

void InstallQtTranslation(int language) {
    RemoveQtTranslation();
    // The former catalogues are already gone at this point, so a switch to English (3) ends with
    // none installed and qtLoaded false.
    if (QCoreApplication::instance() == nullptr || language == 3) return;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale locale(QString::fromStdString(QtTranslationLocale(language)));
    // qtbase holds the widgets' texts (print dialog, standard buttons).
    for (const char *catalogue : {"qtbase"}) {
        auto translator = std::make_unique<QTranslator>();
        // For language 1 the name sought is qtbase_pt_BR, then less specific forms of it. When
        // nothing loads, the translator is dropped and qtLoaded stays false.
        if (!translator->load(locale, catalogue, "_", dir)) continue;
        QCoreApplication::installTranslator(translator.get());
        Installed().push_back(std::move(translator));
        qtLoaded = true;
    }
}

class Follower : public TLanguageObserver {
  public:
    void LanguageChanged(int language) override { ApplyLibraryLanguage(language); }
    void DispatcherDestroyed(TsiLangDispatcher *dispatcher) override {
        if (dispatcher == followed) followed = nullptr;
    }
    TsiLangDispatcher *followed = nullptr;
};
Follower follower;

} // namespace

ui::TMsgDlgTexts LibraryMessageTexts(int language) {
    switch (language) {
    case 1:
        return {{"Aviso", "Erro", "Informação", "Confirmação"},
                {"&Sim", "&Não", "OK", "Cancelar", "&Abortar", "&Repetir", "&Ignorar", "&Todos",
                 "N&ão para todos", "Sim para t&odos", "A&juda"}};
    case 2:
        return {{"Advertencia", "Error", "Información", "Confirmar"},
                {"&Sí", "&No", "OK", "Cancelar", "&Abortar", "&Reintente", "&Pasar por alto",
                 "&Todo", "N&o a todo", "Sí &a todo", "&Ayudar"}};
    default: return ui::TMsgDlgTexts::English();
    }
}

std::string QtTranslationLocale(int language) {
    return language == 1 ? "pt_BR" : language == 2 ? "es" : "en";
}

void ApplyLibraryLanguage(int language) {
    // A dispatcher passes on any number, so a 4 can arrive here; it leaves the former language in
    // place.
    if (language < 1 || language > 3) return;
    current = language;
    ui::MsgDlgTexts() = LibraryMessageTexts(language);
    InstallQtTranslation(language);
}

int LibraryLanguage() {
    return current;
}

bool QtTranslationInstalled() {
    return qtLoaded;
}

const std::string *LibraryGridText(const std::string &key) {
    // Languages 1 and 2 use array positions 0 and 1. English has no column, because null already
    // stands for the built-in text.
    if (current != 1 && current != 2) return nullptr;
    const auto found = GridTexts().find(key);
    if (found == GridTexts().end()) return nullptr;
    return &found->second[static_cast<std::size_t>(current - 1)];
}

void FollowDispatcher(TsiLangDispatcher *dispatcher) {
    // Registering the same dispatcher again neither subscribes twice nor reapplies its language.
    if (follower.followed == dispatcher) return;
    // A pointer that is not null belongs to a living dispatcher, since a destroyed one has cleared
    // it through DispatcherDestroyed.
    if (follower.followed != nullptr) follower.followed->Unsubscribe(&follower);
    follower.followed = dispatcher;
    if (dispatcher == nullptr) {
        // The library is going: Qt's catalogues leave the application with it.
        RemoveQtTranslation();
        return;
    }
    dispatcher->Subscribe(&follower);
    ApplyLibraryLanguage(dispatcher->ActiveLanguage());
}

} // namespace vazod::i18n
