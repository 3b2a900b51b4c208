#pragma once
// Shared by the register window's tests and its screenshot tool: "Data_Base" on a
// host connection to a stand-in, the shared lookup, the window made and shown as
// the entry point does, and a device that keeps the pages a report makes.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/TDatabase.h"
#include "dbe/Engine.h"
#include "outputs_register/U_Relatorio_Saida_icms_ipi.h"
#include "report/Device.h"

namespace vazod::saidas::test {

// "Data_Base" working on a host connection to the stand-in in `dir`, as after DBSync.
class HostSession {
  public:
    explicit HostSession(const std::filesystem::path &dir);
    // On the database of `url` (a stand-in of either engine).
    struct Url {
        std::string url;
    };
    explicit HostSession(const Url &url);
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Runs one statement on "Data_Base".
    void Exec(const std::string &sql);
    // First column of the first row as text ("" for NULL or no row).
    std::string Scalar(const std::string &sql);
    // The connection's company, as the host sets it.
    void SetEmpresa(int code);

  private:
    vazod_dbe_conn *host_ = nullptr;
    std::unique_ptr<db::TDatabase> database_;
};

// Makes the shared F_PesquisaGlobal5 while it lives.
class SharedLookup {
  public:
    SharedLookup();
    ~SharedLookup();
    SharedLookup(const SharedLookup &) = delete;
    SharedLookup &operator=(const SharedLookup &) = delete;
};

// The register window, created (FormCreate) and not yet shown.
std::unique_ptr<TF_Relatorio_Saida_icms_ipi> MakeRegisterWindow();

// The parameters of a run that has documents: company 1 of the fixture, November 2011,
// book 7 from page 2.
void FillValidRun(TF_Relatorio_Saida_icms_ipi &window);

// Keeps every page of a job.
class PageCollector : public report::TppDevice {
  public:
    bool StartJob(const report::JobInfo &) override {
        pages.clear();
        return true;
    }
    void ReceivePage(report::Page &&page) override { pages.push_back(std::move(page)); }
    void EndJob() override {}

    std::vector<report::Page> pages;
};

} // namespace vazod::saidas::test
