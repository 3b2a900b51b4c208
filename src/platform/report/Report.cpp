/*
 * Holds a report's bands and groups and starts page generation on a device. Print picks the device
 * from DeviceType; the screen path goes through the attached devices one after another, and all
 * three paths end in PrintToDevice, which runs one PrintJob. While job_ is set, AbsolutePageNo
 * asks the job for its number; afterwards it gives the last one kept.
 */
#include "report/Report.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "report/Device.h"
#include "report/HeadStart.h"
#include "report/PrintJob_p.h"
#include "report_pdf/PdfFileDevice.h"

namespace vazod::report {

TppReport::TppReport(std::string name) : Name(std::move(name)) {}
TppReport::~TppReport() = default;

TppBand &TppReport::AddBand(BandType type, double height) {
    if (type == BandType::GroupHeader || type == BandType::GroupFooter)
        throw core::Exception("Group bands belong to their group: use AddGroup");
    if (Band(type))
        throw core::Exception("Report \"" + Name + "\" already has a band of that type");
    // Held by pointer, so the reference returned stays valid when later bands make the vector
    // grow.
    bands_.push_back(std::make_unique<TppBand>(type, height));
    return *bands_.back();
}

TppBand *TppReport::Band(BandType type) const {
    for (const auto &b : bands_)
        if (b->Type() == type) return b.get();
    return nullptr;
}

TppGroup &TppReport::AddGroup(std::string breakName) {
    groups_.push_back(std::make_unique<TppGroup>(std::move(breakName)));
    return *groups_.back();
}

// With duplicate names the first match wins: the report's own bands before the groups, outer
// groups before inner ones, and a group's header before its footer.
TppComponent *TppReport::FindComponent(const std::string &name) const {
    for (const auto &b : bands_)
        if (TppComponent *c = b->FindComponent(name)) return c;
    for (const auto &g : groups_) {
        if (TppComponent *c = g->HeaderBand().FindComponent(name)) return c;
        if (TppComponent *c = g->FooterBand().FindComponent(name)) return c;
    }
    return nullptr;
}

int TppReport::AbsolutePageNo() const {
    return job_ ? job_->AbsolutePageNo() : lastAbsolutePageNo_;
}

TppReport::DeviceMaker &TppReport::PrinterDeviceMaker() {
    static DeviceMaker maker;
    return maker;
}

void TppReport::Print() {
    switch (DeviceType) {
    case TppDeviceType::Screen:
        if (devices_.empty())
            throw core::Exception("Report \"" + Name + "\" has no viewer to print to the screen");
        PrintToDevices();
        return;
    case TppDeviceType::Printer: {
        if (!PrinterDeviceMaker())
            throw core::Exception("Report \"" + Name +
                                  "\": this program cannot print on a printer");
        const std::unique_ptr<TppDevice> device = PrinterDeviceMaker()(*this);
        PrintToDevice(*device);
        return;
    }
    case TppDeviceType::PDFFile: {
        TppPdfFileDevice device(TextFileName);
        PrintToDevice(device);
        return;
    }
    }
}

void TppReport::PrintToDevice(TppDevice &device) {
    if (job_) throw core::Exception("Report \"" + Name + "\" is already generating its pages");
    // Data that holds only the head of its period is a preview's, for its first pages.
    if (HeadStart && !HeadStart->MakingHeadPages()) HeadStart->EnsureWholeRead();
    // Declared before job, so the wrapper outlives the job that writes to it. A WrapDevice that
    // returns null leaves the plain device in use.
    const std::unique_ptr<TppDevice> wrapped = WrapDevice ? WrapDevice(device) : nullptr;
    PrintJob job(*this, wrapped ? *wrapped : device);
    job.Run();
}

void TppReport::PrintToDevices() {
    // The copy lets a handler attach or detach during a job without upsetting this loop. The pages
    // are generated afresh for each device.
    const std::vector<TppDevice *> devices = devices_;
    for (TppDevice *d : devices)
        PrintToDevice(*d);
}

void TppReport::AttachDevice(TppDevice *device) {
    // Attached twice, a device would get the whole job twice. The pointers are not owned, so a
    // device must be detached before it is destroyed.
    if (std::find(devices_.begin(), devices_.end(), device) == devices_.end())
        devices_.push_back(device);
}

void TppReport::DetachDevice(TppDevice *device) {
    devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
}

} // namespace vazod::report
