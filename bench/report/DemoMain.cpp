// vazod-report-demo: the synthetic register in the preview window, as a PDF, or
// as a screenshot of the window.
//
//   vazod-report-demo [--documents N] [--pdf FILE] [--screenshot FILE.png]
//                     [--page N] [--zoom ITEM]
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "SyntheticRegister.h"
#include "core/FormatSettings.h"
#include "forms/U_Preview.h"

using namespace vazod;

int main(int argc, char **argv) {
    int documents = 300, page = 1;
    std::string pdf, screenshot, zoom;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--documents" && more)
            documents = std::stoi(argv[++i]);
        else if (a == "--pdf" && more)
            pdf = argv[++i];
        else if (a == "--screenshot" && more)
            screenshot = argv[++i];
        else if (a == "--page" && more)
            page = std::stoi(argv[++i]);
        else if (a == "--zoom" && more)
            zoom = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--documents N] [--pdf FILE] [--screenshot FILE.png] "
                         "[--page N] [--zoom ITEM]\n",
                         argv[0]);
            return 2;
        }
    }
    QApplication app(argc, argv);
    core::LibrarySettings() = core::FormatSettings::Brazilian();
    report::demo::SyntheticRegister demo(documents);

    if (!pdf.empty()) {
        demo.report.DeviceType = report::TppDeviceType::PDFFile;
        demo.report.TextFileName = pdf;
        demo.report.Print();
        std::printf("%s: %d pages\n", pdf.c_str(), demo.report.AbsolutePageNo());
        return 0;
    }
    saidas::TF_Preview preview;
    if (!screenshot.empty()) {
        // Once the window is up and the pages are made: go to the page, grab, close.
        QTimer::singleShot(300, &preview, [&] {
            if (!zoom.empty()) preview.AdrockComboBox1->setCurrentText(QString::fromUtf8(zoom));
            preview.ppViewer1->GotoPage(page);
            preview.repaint();
            const bool saved = preview.grab().save(QString::fromStdString(screenshot));
            std::printf("%s: %s\n", screenshot.c_str(), saved ? "saved" : "NOT saved");
            preview.Close();
        });
    }
    preview.Execute(&demo.report);
    return 0;
}
