#include "ui/Application.h"

#include <QApplication>
#include <QWidget>

#include "core/Exceptions.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

namespace vazod::ui {

namespace {
// A plain pointer, not a static object: a static's destructor would run among the
// process's exit handlers, after Qt's own globals are gone, and crash in
// ~QApplication. The owner (the plug-in's unload hook, a test) calls
// DestroyApplication.
TApplication *&Instance() {
    static TApplication *instance = nullptr;
    return instance;
}
} // namespace

TApplication::TApplication() {
    if (QCoreApplication::instance() == nullptr)
        ownQt_ = std::make_unique<QApplication>(argc_, argv_);
}

TApplication::~TApplication() {
    FreeOwned();
    delete mainWindow_.data();
    ownQt_.reset();
}

void TApplication::HandleException(const std::exception &e) {
    if (dynamic_cast<const core::EAbort *>(&e) != nullptr) return;
    if (!OnException) {
        ShowException(e);
        return;
    }
    try {
        OnException(e);
    } catch (const core::EAbort &) {
    } catch (const std::exception &inner) {
        ShowException(inner);
    } catch (...) {
        ShowException(core::Exception("Unknown error"));
    }
}

void TApplication::ShowException(const std::exception &e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

void TApplication::OwnObject(QObject *object) {
    if (object != nullptr) owned_.emplace_back(object);
}

std::size_t TApplication::OwnedCount() const {
    std::size_t alive = 0;
    for (const auto &p : owned_)
        alive += p.isNull() ? 0 : 1;
    return alive;
}

void TApplication::FreeOwned() {
    // Newest first, the way components are freed in reverse order of creation.
    while (!owned_.empty()) {
        QPointer<QObject> last = owned_.back();
        owned_.pop_back();
        if (auto *form = dynamic_cast<TForm *>(last.data())) form->DoDestroy();
        delete last.data();
    }
}

QWidget *TApplication::CreateHiddenMainWindow() {
    if (mainWindow_.isNull()) {
        mainWindow_ = new QWidget;
        mainWindow_->setObjectName("Application");
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return mainWindow_;
}

QWidget *TApplication::MainWindow() const {
    return mainWindow_;
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

TApplication &Application() {
    TApplication *&instance = Instance();
    if (instance == nullptr) instance = new TApplication();
    return *instance;
}

void DestroyApplication() {
    TApplication *instance = Instance();
    Instance() = nullptr;
    delete instance;
}

} // namespace vazod::ui
