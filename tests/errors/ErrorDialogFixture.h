#pragma once
// The error dialog as the application's exception handler, on a host connection to
// the fixture stand-in, with a scripted dialog service.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ErrorTestSupport.h"
#include "HostDbTestSupport.h"
#include "RegisterWindowSupport.h"
#include "core/Exceptions.h"
#include "errors/U_Erro.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

namespace vazod::saidas::test {

class ErrorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::Application().OnException = [this](const std::exception &e) {
            dialog.Translate(nullptr, e);
        };
    }
    void TearDown() override { ui::Application().OnException = nullptr; }

    // An event handler that fails with `message`, run as a click would run it.
    static void Raise(const std::string &message) {
        ui::Dispatch([&] { throw core::EDatabaseError(message); });
    }
    // Runs `inspect` on the next window that shows, as the user sees it.
    void WhenShown(std::function<void(QWidget *)> inspect) {
        script.OnNextWindow(std::move(inspect));
    }

    std::unique_ptr<HostSession> session =
        std::make_unique<HostSession>(hostdb::test::FixtureDir());
    ui::DialogScript script;
    TF_Erro dialog;
};

} // namespace vazod::saidas::test
