// Not a measurement: the preview of a long synthetic register grabbed to a PNG while
// its pages are still being made (run under xvfb-run -a).
//
//   preview_screenshot FILE.png [--documents N] [--page N]

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "SyntheticRegister.h"
#include "core/FormatSettings.h"
#include "forms/U_Preview.h"

using namespace vazod;

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.png [--documents N] [--page N]\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    int documents = 100000, page = 2;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--documents") documents = std::stoi(argv[i + 1]);
        if (a == "--page") page = std::stoi(argv[i + 1]);
    }
    QApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    report::demo::SyntheticRegister demo(documents);
    saidas::TF_Preview preview;
    bool saved = false, midway = false;
    QTimer::singleShot(0, &preview, [&] {
        report::TppViewer &viewer = *preview.ppViewer1;
        if (!QTest::qWaitFor([&] { return viewer.PageCount() > page; }, 60000))
            std::fprintf(stderr, "page %d was not made\n", page);
        viewer.GotoPage(page);
        QTest::qWait(200); // let the window paint
        midway = viewer.Generating();
        saved = preview.grab().save(QString::fromStdString(file));
        preview.Close();
    });
    preview.Execute(&demo.report);
    std::printf("%s: %s, %s\n", file.c_str(), saved ? "saved" : "NOT saved",
                midway ? "grabbed while the pages were being made" : "the pages were all made");
    return saved && midway ? 0 : 1;
}
