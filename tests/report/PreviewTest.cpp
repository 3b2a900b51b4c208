// The preview window around the page viewer: generation on opening, paging from
// the page box, zoom list, shortcuts and closing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "ReportTestSupport.h"
#include "SyntheticReport.h"
#include "forms/U_Preview.h"
#include "report/PrinterDevice.h"
#include "ui/Dialogs.h"

using namespace vazod;
using namespace vazod::report;
using namespace vazod::report::test;
using vazod::saidas::TF_Preview;

namespace {

void Key(TF_Preview &f, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(f.NumEdit1, key, mods);
}

} // namespace

TEST(PreviewWindow, OpensAtPageOneAndPagesFromThePageBox) {
    SyntheticReport s;
    s.AddRows(24 * 10); // ten pages
    int generations = 0;
    s.report.BeforePrint = [&] { ++generations; };

    TF_Preview preview;
    EXPECT_EQ(preview.Caption(), "Visualização");
    EXPECT_EQ(preview.AdrockComboBox1->count(), 9);
    ui::DialogScript script;
    bool acted = false;
    script.OnNextWindow([&](QWidget *w) {
        auto &f = static_cast<TF_Preview &>(*w);
        acted = true;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_TRUE(f.Executed);
        TppViewer &v = *f.ppViewer1;
        // The pages are made off the window's thread; here the book is done first.
        ASSERT_TRUE(QTest::qWaitFor([&v] { return !v.Generating(); }));
        EXPECT_EQ(v.PageCount(), 10);
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_EQ(v.ZoomSetting(), TppZoomSetting::zsPageWidth);
        EXPECT_EQ(f.AdrockComboBox1->currentText().toStdString(), "Largura da Página");
        EXPECT_EQ(f.L_Status->text().toStdString(), "Página 1 de 10");

        // Typing 5 and Enter shows page 5; the box shows 5.
        f.NumEdit1->setFocus();
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "5");
        Key(f, Qt::Key_Return);
        EXPECT_EQ(v.AbsolutePageNo(), 5);
        EXPECT_EQ(f.NumEdit1->Value(), 5);

        // Numbers outside the book go to its first or last page, and the box shows
        // the page displayed, also when that page does not change.
        const struct {
            const char *typed;
            int shown;
        } outside[] = {{"64", 10}, {"99", 10}, {"0", 1}, {"5", 5}, {"0", 1}};
        for (const auto &c : outside) {
            SCOPED_TRACE(c.typed);
            f.NumEdit1->selectAll();
            QTest::keyClicks(f.NumEdit1, c.typed);
            Key(f, Qt::Key_Return);
            EXPECT_EQ(v.AbsolutePageNo(), c.shown);
            EXPECT_EQ(f.NumEdit1->Value(), c.shown);
        }
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "5");
        Key(f, Qt::Key_Return);

        // Page Down at the bottom shows the top of the next page; Page Up at the
        // top shows the bottom of the previous one.
        const int bottom = v.VertRange() - v.ScrollBoxClientHeight();
        ASSERT_GT(bottom, 0); // a page at page width is taller than the window
        Key(f, Qt::Key_End);
        EXPECT_EQ(v.VertPosition(), bottom);
        EXPECT_EQ(v.AbsolutePageNo(), 5);
        Key(f, Qt::Key_PageDown);
        EXPECT_EQ(v.AbsolutePageNo(), 6);
        EXPECT_EQ(v.VertPosition(), 0);
        Key(f, Qt::Key_PageDown);
        EXPECT_EQ(v.VertPosition(), std::min(bottom, 10 * v.VertIncrement()));
        Key(f, Qt::Key_Home);
        Key(f, Qt::Key_PageUp);
        EXPECT_EQ(v.AbsolutePageNo(), 5);
        EXPECT_EQ(v.VertPosition(), bottom);
        Key(f, Qt::Key_Down);
        EXPECT_EQ(v.VertPosition(), bottom); // already at the bottom
        Key(f, Qt::Key_Up);
        EXPECT_EQ(v.VertPosition(), bottom - v.VertIncrement());

        Key(f, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v.AbsolutePageNo(), 10);
        EXPECT_EQ(f.NumEdit1->Value(), 10);
        Key(f, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v.AbsolutePageNo(), 1);

        f.SpeedButton6->Click();
        EXPECT_EQ(v.AbsolutePageNo(), 10);
        f.SpeedButton4->Click();
        EXPECT_EQ(v.AbsolutePageNo(), 9);
        f.SpeedButton3->Click();
        f.SpeedButton5->Click();
        EXPECT_EQ(v.AbsolutePageNo(), 2);

        // Whole page, then the focus back in the page box.
        f.AdrockComboBox1->setFocus();
        f.AdrockComboBox1->setCurrentIndex(1);
        EXPECT_EQ(v.ZoomSetting(), TppZoomSetting::zsWholePage);
        EXPECT_EQ(v.VertRange() - v.ScrollBoxClientHeight(), 0);
        EXPECT_TRUE(f.NumEdit1->hasFocus());
        f.AdrockComboBox1->setCurrentText("150%");
        EXPECT_EQ(v.ZoomSetting(), TppZoomSetting::zsPercentage);
        EXPECT_EQ(v.ZoomPercentage(), 150);

        // Shortcuts: Ctrl+Z to the zoom list, Ctrl+G back to the page box, Esc closes.
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(f.AdrockComboBox1->hasFocus());
        QTest::keyClick(f.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(f.NumEdit1->hasFocus());
        Key(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    preview.Execute(&s.report);
    EXPECT_TRUE(acted);
    EXPECT_EQ(generations, 1); // later entries into the page box generate nothing
    EXPECT_EQ(script.Windows().size(), 1u);
}

TEST(PreviewWindow, PrintsTheShownReportAgainThroughThePrinter) {
    SyntheticReport s;
    s.AddRows(30);
    int generations = 0;
    s.report.BeforePrint = [&] { ++generations; };
    auto &dialog = TppPrinterDevice::PrintDialog();
    const auto saved = dialog;
    int asked = 0;
    dialog = [&](QPrinter &, bool) { return ++asked, false; }; // cancelled

    TF_Preview preview;
    ui::DialogScript script;
    script.OnNextWindow([&](QWidget *w) {
        auto &f = static_cast<TF_Preview &>(*w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        Key(f, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(asked, 1);
        f.B_Imprime->Click();
        EXPECT_EQ(asked, 2);
        f.B_Sair->Click();
    });
    preview.Execute(&s.report);
    dialog = saved;
    EXPECT_EQ(generations, 1); // a cancelled dialog generates nothing
}
