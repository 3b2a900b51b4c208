#pragma once
// A banded report: page setup, bands, groups, a data pipeline and events. The
// same class is the report inside a child or section sub-report.
//
//   TppReport report;
//   report.DataPipeline = &pipeline;
//   auto &header = report.AddBand(BandType::Header, 20);
//   header.Add<TppLabel>("title", "Registro").SetBounds(0, 0, 100, 5);
//   auto &detail = report.AddBand(BandType::Detail, 5);
//   detail.Add<TppDBText>("doc", &pipeline, "DOCUMENTO").SetBounds(0, 0, 30, 4);
//   report.DeviceType = TppDeviceType::PDFFile;
//   report.TextFileName = "/tmp/out.pdf";
//   report.Print();

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/Band.h"
#include "report/Group.h"

class QPrinter;

namespace vazod::report {

// Where Print() sends the pages. The names are the published values of the report's
// DeviceType property: "Screen", "Printer", "PDFFile".
enum class TppDeviceType { Screen, Printer, PDFFile };

class TppDataPipeline;
class TppDevice;
class PrintJob;

enum class TppOrientation { Portrait, Landscape };

struct TppPageSetup {
    double PaperWidth = 210;  // mm, as in portrait
    double PaperHeight = 297; // mm, as in portrait
    TppOrientation Orientation = TppOrientation::Portrait;
    double MarginTop = 6.35, MarginBottom = 6.35, MarginLeft = 6.35, MarginRight = 6.35;
    std::string DocumentName = "Report";

    double PrintedWidth() const {
        return Orientation == TppOrientation::Portrait ? PaperWidth : PaperHeight;
    }
    double PrintedHeight() const {
        return Orientation == TppOrientation::Portrait ? PaperHeight : PaperWidth;
    }
};

class TppHeadStart;

class TppReport {
  public:
    explicit TppReport(std::string name = "");
    ~TppReport();
    TppReport(const TppReport &) = delete;
    TppReport &operator=(const TppReport &) = delete;

    std::string Name;
    TppPageSetup PrinterSetup;
    TppDataPipeline *DataPipeline = nullptr;

    // Device of Print(): the attached viewer, the printer (report/ReportPrinter.h
    // installs it), or a PDF file written to TextFileName.
    TppDeviceType DeviceType = TppDeviceType::Screen;
    std::string TextFileName;
    bool ShowPrintDialog = true; // the system print dialog before printing
    bool AllowPrintToFile = false;

    // BeforePrint runs when page generation starts, AfterPrint when it ends.
    std::function<void()> BeforePrint;
    std::function<void()> AfterPrint;

    // One band of each of these types: Title, Header, Detail, Footer, Summary.
    TppBand &AddBand(BandType type, double height);
    TppBand *Band(BandType type) const;
    // Groups nest in the order they are added: the first is the outermost.
    TppGroup &AddGroup(std::string breakName);
    const std::vector<std::unique_ptr<TppGroup>> &Groups() const { return groups_; }
    TppComponent *FindComponent(const std::string &name) const; // in any band

    // Generates the pages into the device DeviceType names.
    void Print();
    // Generates the pages into `device`.
    void PrintToDevice(TppDevice &device);
    // Generates the pages into the attached devices (the viewer's screen device).
    void PrintToDevices();
    void AttachDevice(TppDevice *device);
    // When set, every device this report prints to is first passed through it: a report
    // that adds sheets of its own between its pages (a bound book's terms) wraps it.
    std::function<std::unique_ptr<TppDevice>(TppDevice &)> WrapDevice;
    void DetachDevice(TppDevice *device);
    // Set while the report's data may hold only the head of its period; the preview
    // reads the rest (report/HeadStart.h). Any other printing reads the whole first.
    std::shared_ptr<TppHeadStart> HeadStart;

    // The printer of Printer output, kept for the print library (report/ReportPrinter.h),
    // which creates it; a shared pointer so this library needs no printing support.
    std::shared_ptr<QPrinter> PrinterSlot;
    // Makes the device of Printer output; installed by the print library.
    using DeviceMaker = std::function<std::unique_ptr<TppDevice>(TppReport &)>;
    static DeviceMaker &PrinterDeviceMaker();

    // While pages are generated: this report's page number (a section counts
    // from 1 again) and the job's absolute page number (every page so far,
    // sections included). After generation they keep their last values.
    int PageNo() const { return pageNo_; }
    int AbsolutePageNo() const;
    int PageCount() const { return pageCount_; } // pages of the last completed run

  private:
    std::vector<std::unique_ptr<TppBand>> bands_;
    std::vector<std::unique_ptr<TppGroup>> groups_;
    std::vector<TppDevice *> devices_;
    PrintJob *job_ = nullptr;
    int pageNo_ = 0;
    int lastAbsolutePageNo_ = 0;
    int pageCount_ = 0;
    friend class PrintJob; // keeps the page numbers while it generates pages
};

} // namespace vazod::report
