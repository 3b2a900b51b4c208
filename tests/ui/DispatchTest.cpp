// The dispatch wrapper and the application's exception handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"

using namespace vazod;

namespace {

// Installs a recording handler for one test and removes it afterwards.
class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::Application().OnException = [this](const std::exception &e) {
            // The text is copied into a string because the exception is only guaranteed to live
            // while it is being handled.
            seen.push_back(e.what());
        };
    }
    // The handler captures this fixture, while the Application object is shared between tests and
    // outlives it, so the handler has to go before the fixture does.
    void TearDown() override { ui::Application().OnException = nullptr; }
    std::vector<std::string> seen;
};

TEST_F(DispatchTest, SilentAbortEndsTheHandlerWithoutReachingTheHandler) {
    bool after = false;
    ui::Dispatch([&] {
        // Abort must not return: the assignment after it is skipped, yet Dispatch itself comes
        // back normally and nothing is recorded.
        core::Abort();
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(seen.empty());
}

TEST_F(DispatchTest, OtherExceptionsReachOnExceptionWithTheirMessage) {
    ui::Dispatch([] { throw core::EDatabaseError("ORA-00942: tabela ou visão não existe", 942); });
    ui::Dispatch([] { throw std::runtime_error("falhou"); });
    // An int is not a std::exception and has no message of its own, so the handler receives the
    // fixed text "Unknown error".
    ui::Dispatch([] { throw 42; });
    EXPECT_EQ(seen, (std::vector<std::string>{"ORA-00942: tabela ou visão não existe", "falhou",
                                              "Unknown error"}));
}

TEST_F(DispatchTest, HandlerSeesTheExceptionsOwnType) {
    int nativeCode = 0;
    // Replaces the recorder from SetUp. The cast succeeds only if the original object arrives by
    // reference; a copy made as plain std::exception would lose the derived type and leave
    // nativeCode at 0. TearDown also drops this lambda, which refers to a local variable.
    ui::Application().OnException = [&](const std::exception &e) {
        if (auto *db = dynamic_cast<const core::EDatabaseError *>(&e))
            nativeCode = db->NativeCode();
    };
    ui::Dispatch([] { throw core::EDatabaseError("x", 20001); });
    EXPECT_EQ(nativeCode, 20001);
}

TEST(DispatchDefault, WithoutHandlerTheMessageShowsInAnErrorBox) {
    ui::Application().OnException = nullptr;
    // Has to exist before Dispatch runs, so that the message box is recorded in it.
    ui::DialogScript script;
    ui::Dispatch([] { throw core::Exception("Erro de teste"); });
    // ASSERT stops the test here if no box appeared, so that index 0 below is never read from an
    // empty list.
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Type, ui::TMsgDlgType::mtError);
    EXPECT_EQ(script.Messages()[0].Text, "Erro de teste");
    EXPECT_EQ(script.Messages()[0].Buttons, ui::TMsgDlgButtons{ui::TMsgDlgBtn::mbOK});
}

TEST(DispatchDefault, AnExceptionFromTheHandlerItselfIsShownNotLost) {
    ui::DialogScript script;
    ui::Application().OnException = [](const std::exception &) {
        throw core::Exception("handler quebrou");
    };
    ui::Dispatch([] { throw core::Exception("original"); });
    // A plain TEST has no TearDown, so the throwing handler is removed by hand; otherwise it would
    // stay installed for later tests.
    ui::Application().OnException = nullptr;
    EXPECT_EQ(script.LastMessage(), "handler quebrou");
}

} // namespace
