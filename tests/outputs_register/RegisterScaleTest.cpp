// The register window at a fractional scale factor (QT_SCALE_FACTOR=1.5, as on a
// screen set to 150 %), grabbed offscreen: the memos keep all four sides of their
// frame, and the company box, focused when the window opens, shows its focus frame.
// Its own program: the scale factor must be set before the application is made.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>

#include "RegisterWindowFixture.h"

using namespace vazod;
using vazod::saidas::test::Window;

namespace {

constexpr double kScale = 1.5;

class RegisterAtScale : public vazod::saidas::test::RegisterWindow {
  protected:
    // The whole window as the screen shows it, in device pixels.
    QImage Grab() { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // `widget`'s rectangle in the window's device pixels.
    QRect DeviceRect(const QWidget &widget) const {
        const QRect r(widget.mapTo(window.get(), QPoint(0, 0)), widget.size());
        return QRect(
            QPoint(qRound(r.left() * kScale), qRound(r.top() * kScale)),
            QPoint(qRound((r.right() + 1) * kScale) - 1, qRound((r.bottom() + 1) * kScale) - 1));
    }
};

// Whether a line of the frame's colour runs along the `depth` outermost device pixels
// of one side of `r`: at every point of the middle half of that side, some pixel
// across the side is as dark as the frame (the memo's inside is white).
bool SideDrawn(const QImage &image, const QRect &r, Qt::Edge side, int depth = 2) {
    const bool vertical = side == Qt::LeftEdge || side == Qt::RightEdge;
    const int length = vertical ? r.height() : r.width();
    for (int along = length / 4; along < length * 3 / 4; ++along) {
        bool dark = false;
        for (int across = 0; across < depth && !dark; ++across) {
            QPoint p;
            switch (side) {
            case Qt::LeftEdge: p = {r.left() + across, r.top() + along}; break;
            case Qt::RightEdge: p = {r.right() - across, r.top() + along}; break;
            case Qt::TopEdge: p = {r.left() + along, r.top() + across}; break;
            case Qt::BottomEdge: p = {r.left() + along, r.bottom() - across}; break;
            }
            dark = qGray(image.pixel(p)) < 200;
        }
        if (!dark) return false;
    }
    return true;
}

TEST_F(RegisterAtScale, TheApplicationRunsAtTheScaleFactor) {
    Window &w = Open();
    EXPECT_DOUBLE_EQ(w.devicePixelRatioF(), kScale);
}

TEST_F(RegisterAtScale, MemosKeepAllFourSidesOfTheirFrame) {
    Window &w = Open();
    const QImage image = Grab();
    for (QPlainTextEdit *memo : {w.MemoCfop, w.MemoCategorias}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        const QRect r = DeviceRect(*memo);
        ASSERT_TRUE(image.rect().contains(r));
        for (Qt::Edge side : {Qt::LeftEdge, Qt::TopEdge, Qt::RightEdge, Qt::BottomEdge})
            EXPECT_TRUE(SideDrawn(image, r, side)) << "side " << side;
    }
}

// The company box has the focus when the window opens, and shows it: its frame is not
// the one it has without the focus.
TEST_F(RegisterAtScale, TheCompanyBoxShowsItsFocusFrameWhenTheWindowOpens) {
    Window &w = Open();
    ASSERT_EQ(QApplication::focusWidget(), w.Lkcb_Empresa);
    const QRect box = DeviceRect(*w.Lkcb_Empresa);
    const QImage focused = Grab().copy(box);
    w.dtedtInicial->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = Grab().copy(box);
    EXPECT_NE(focused, unfocused) << "no focus frame on the company box at open";
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
