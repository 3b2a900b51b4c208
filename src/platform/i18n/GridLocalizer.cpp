#include "i18n/GridLocalizer.h"

#include "i18n/LibraryTexts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vazod::i18n {

namespace {

TcxLocalizer *activeLocalizer = nullptr;

[[noreturn]] void RaiseOpenError(const std::string &fileName, int error) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(error));
}

} // namespace

TcxLocalizer::~TcxLocalizer() {
    if (activeLocalizer == this) activeLocalizer = nullptr;
}

void TcxLocalizer::LoadFromFile(const std::string &fileName) {
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec)) RaiseOpenError(fileName, EISDIR);
    std::ifstream in(fileName, std::ios::binary);
    if (!in) RaiseOpenError(fileName, errno != 0 ? errno : EACCES);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) RaiseOpenError(fileName, EIO);
    languages_ = ParseIni(text.str());
    SetLanguageIndex(index_);
}

std::string TcxLocalizer::LanguageName(int index) const {
    if (index < 0 || index >= LanguageCount()) return {};
    return languages_[static_cast<std::size_t>(index)].Name;
}

void TcxLocalizer::SetLanguageIndex(int index) {
    index_ = std::clamp(index, -1, LanguageCount() - 1);
}

void TcxLocalizer::SetActive(bool active) {
    active_ = active;
    if (active)
        activeLocalizer = this;
    else if (activeLocalizer == this)
        activeLocalizer = nullptr;
}

const std::string *TcxLocalizer::Translation(const std::string &key) const {
    if (index_ < 0 || index_ >= LanguageCount()) return nullptr;
    return languages_[static_cast<std::size_t>(index_)].Find(key);
}

const std::vector<std::pair<std::string, std::string>> &GridBuiltInTexts() {
    static const std::vector<std::pair<std::string, std::string>> texts = {
        {"GridNoDataInfo", "<No data to display>"},
        {"GridGroupByBox", "Drag a column header here to group by that column"},
        {"GridFindPanelFind", "Find"},
        {"GridFindPanelClear", "Clear"},
        {"GridFindPanelInfoText", "Enter text to search..."},
        {"GridSortAscending", "Sort Ascending"},
        {"GridSortDescending", "Sort Descending"},
        {"GridClearSorting", "Clear Sorting"},
        {"GridRecordCount", "Records: %d"},
        {"DateEditToday", "Today"},
        {"DateEditClear", "Clear"},
        {"DateEditNone", "None"},
    };
    return texts;
}

std::string GridText(const std::string &key) {
    if (activeLocalizer != nullptr)
        if (const std::string *text = activeLocalizer->Translation(key)) return *text;
    if (const std::string *text = LibraryGridText(key)) return *text;
    for (const auto &[k, text] : GridBuiltInTexts())
        if (k == key) return text;
    return key;
}

std::string TranslationFilePath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path();
    return (dir / "traducaodevexpress.ini").string();
}

bool LoadGridTranslation(TcxLocalizer &localizer, const std::string &fileName, int languageIndex) {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return false;
    localizer.LoadFromFile(fileName);
    localizer.SetLanguageIndex(languageIndex);
    localizer.SetActive(true);
    return true;
}

} // namespace vazod::i18n
