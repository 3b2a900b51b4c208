#pragma once
// The fixture of the register window's tests: "Data_Base" on the fixture stand-in,
// the shared lookup, the window opened as the entry point does with a scripted
// dialog service, and the errors that reach the application's handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "HostDbTestSupport.h"
#include "QtTestEnvironment.h"
#include "RegisterWindowSupport.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace vazod::saidas::test {

using Window = TF_Relatorio_Saida_icms_ipi;

class RegisterWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { lookup_ = new SharedLookup; }
    static void TearDownTestSuite() {
        delete lookup_;
        lookup_ = nullptr;
    }

    void SetUp() override {
        ui::Application().OnException = [this](const std::exception &e) {
            errors.push_back(e.what());
        };
    }
    void TearDown() override {
        TF_Print_Form5::PreviewRunner() = nullptr;
        ui::Application().OnException = nullptr;
    }

    // The window as the entry point opens it, with `empresa` as the connection's company.
    Window &Open(int empresa = 1) {
        session.SetEmpresa(empresa);
        window = MakeRegisterWindow();
        EXPECT_TRUE(vazod::test::ShowActive(*window));
        return *window;
    }

    // Moves the focus on with the Tab key, as the user leaves a field.
    static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    static void Type(QWidget *control, const QString &text) {
        control->setFocus();
        QTest::keyClicks(control, text);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto &m : script.Messages())
            texts.push_back(m.Text);
        return texts;
    }
    void Preview() { window->B_Visualiza->click(); }
    // The control that has the focus once the window is active again after a modal
    // window (the window manager's part; offscreen nobody does it).
    QWidget *FocusAfterModal() {
        EXPECT_TRUE(vazod::test::ShowActive(*window));
        return QApplication::focusWidget();
    }

    HostSession session{hostdb::test::FixtureDir()};
    ui::DialogScript script;
    std::unique_ptr<Window> window;
    std::vector<std::string> errors;

  private:
    static inline SharedLookup *lookup_ = nullptr;
};

} // namespace vazod::saidas::test
