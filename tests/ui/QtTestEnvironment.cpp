/*
 * Registers a global GoogleTest environment during static initialisation, so that the Application
 * and the Brazilian format settings are in place before the first test runs and the Application is
 * destroyed after the last one.
 */
#include "QtTestEnvironment.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/FormatSettings.h"
#include "ui/Application.h"

namespace vazod::test {

namespace {

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Must come before the Application is made, because Qt reads the platform name when the
        // QApplication is constructed. A value already set wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        ui::Application();
        // Brazilian separators whatever the machine's locale.
        core::LibrarySettings() = core::FormatSettings::Brazilian();
    }
    void TearDown() override { ui::DestroyApplication(); }
};

// GoogleTest takes ownership of the environment and deletes it, so nothing here does.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

bool ShowActive(QWidget &window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // Activation arrives through the event loop, so this processes events until it happens and
    // returns false on a timeout.
    return QTest::qWaitForWindowActive(&window);
}

} // namespace vazod::test
