#include "i18n/siLang.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QWidget>

namespace vazod::i18n {

namespace {

QString Q(const std::string &s) {
    return QString::fromStdString(s);
}

void SetCaption(QObject *target, const QString &text) {
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(target))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(target))
        group->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(target))
        action->setText(text);
    else if (auto *widget = qobject_cast<QWidget *>(target); widget && widget->isWindow())
        widget->setWindowTitle(text);
}

void SetHint(QObject *target, const QString &text) {
    if (auto *widget = qobject_cast<QWidget *>(target))
        widget->setToolTip(text);
    else if (auto *action = qobject_cast<QAction *>(target))
        action->setToolTip(text);
}

void SetFontName(QObject *target, const QString &family) {
    if (family.isEmpty()) return;
    if (auto *widget = qobject_cast<QWidget *>(target)) {
        QFont font = widget->font();
        font.setFamily(family);
        widget->setFont(font);
    }
}

void SetItems(QObject *target, const std::vector<std::string> &items) {
    QStringList list;
    for (const auto &item : items)
        list << Q(item);
    if (auto *combo = qobject_cast<QComboBox *>(target)) {
        const int index = combo->currentIndex();
        combo->clear();
        combo->addItems(list);
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    } else if (auto *listWidget = qobject_cast<QListWidget *>(target)) {
        const int row = listWidget->currentRow();
        listWidget->clear();
        listWidget->addItems(list);
        listWidget->setCurrentRow(row < listWidget->count() ? row : -1);
    }
}

} // namespace

TsiLang::TsiLang(QWidget *form, const char *name, std::string formKey,
                 std::vector<std::string> languages)
    : QObject(form), form_(form), formKey_(std::move(formKey)), languages_(std::move(languages)) {
    setObjectName(name);
}

TsiLang::~TsiLang() {
    if (dispatcher_ != nullptr) dispatcher_->Unsubscribe(this);
}

void TsiLang::AddText(const std::string &key, TTextKind kind, std::vector<std::string> texts) {
    texts_.push_back({{key, kind}, std::move(texts)});
}

void TsiLang::AddItems(const std::string &key, std::vector<std::vector<std::string>> items) {
    items_.push_back({key, std::move(items)});
}

void TsiLang::SetMessageTexts(std::vector<ui::TMsgDlgTexts> texts) {
    messageTexts_ = std::move(texts);
}

void TsiLang::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages()) return;
    active_ = language;
    Apply();
}

void TsiLang::SetDispatcher(TsiLangDispatcher *dispatcher) {
    if (dispatcher_ != nullptr) dispatcher_->Unsubscribe(this);
    dispatcher_ = dispatcher;
    if (dispatcher_ != nullptr) {
        dispatcher_->Subscribe(this);
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::DispatcherDestroyed(TsiLangDispatcher *dispatcher) {
    if (dispatcher_ == dispatcher) dispatcher_ = nullptr;
}

std::string TsiLang::Text(const std::string &key, TTextKind kind) const {
    const auto index = static_cast<std::size_t>(active_ - 1);
    for (const auto &[id, texts] : texts_)
        if (id.first == key && id.second == kind && index < texts.size()) return texts[index];
    return {};
}

QObject *TsiLang::Target(const std::string &key) const {
    if (form_ == nullptr) return nullptr;
    if (key == formKey_) return form_;
    return form_->findChild<QObject *>(Q(key));
}

void TsiLang::Apply() {
    const auto index = static_cast<std::size_t>(active_ - 1);
    for (const auto &[id, texts] : texts_) {
        QObject *target = Target(id.first);
        if (target == nullptr || index >= texts.size()) continue;
        const QString text = Q(texts[index]);
        switch (id.second) {
        case TTextKind::Caption: SetCaption(target, text); break;
        case TTextKind::Hint: SetHint(target, text); break;
        case TTextKind::FontName: SetFontName(target, text); break;
        case TTextKind::Items: break;
        }
    }
    for (const auto &[key, lists] : items_)
        if (QObject *target = Target(key); target != nullptr && index < lists.size())
            SetItems(target, lists[index]);
    if (index < messageTexts_.size()) ui::MsgDlgTexts() = messageTexts_[index];
}

} // namespace vazod::i18n
