// The file-save dialog: the name confirmed in it, with the default extension when
// typed without one; cancelled, nothing changes.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>

#include "QtTestEnvironment.h"
#include "TempDir.h"
#include "ui/Dialogs.h"
#include "ui/SaveDialog.h"

using namespace vazod;

namespace {

TEST(SaveDialog, GivesTheConfirmedNameWithTheDefaultExtensionAndNothingWhenCancelled) {
    test::TempDir dir;
    QWidget owner;
    ui::TSaveDialog save(&owner, "SaveDialog1");
    save.DefaultExt = "xlsx";
    ui::DialogScript script;
    script.OnNextWindow([&](QWidget *window) {
        auto *files = qobject_cast<QFileDialog *>(window);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(QString::fromStdString((dir.path() / "livro").string()));
        static_cast<QDialog *>(files)->accept(); // QFileDialog's own is protected
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, (dir.path() / "livro.xlsx").string());
    EXPECT_EQ(script.Windows(), (std::vector<std::string>{"SaveDialog1"}));

    script.OnNextWindow([](QWidget *window) { static_cast<QDialog *>(window)->reject(); });
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, (dir.path() / "livro.xlsx").string());
}

} // namespace
