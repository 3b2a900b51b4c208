#include "PluginLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vazod::host {

namespace {

std::string DlError() {
    const char *text = dlerror();
    return text != nullptr ? text : "unknown dlopen error";
}

template <class Function> void Resolve(void *handle, const char *name, Function &out) {
    dlerror();
    void *symbol = dlsym(handle, name);
    if (symbol == nullptr)
        throw std::runtime_error("export " + std::string(name) + ": " + DlError());
    out = reinterpret_cast<Function>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const std::string &path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error(DlError());
    try {
        Resolve(handle_, "DBSync", DBSync);
        Resolve(handle_, "Ex_F_Relatorio_Saida_Icms_Ipi", Ex_F_Relatorio_Saida_Icms_Ipi);
        Resolve(handle_, "LibExit", LibExit);
        Resolve(handle_, "vazod_saidas_last_error", LastError);
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    dlclose(handle_);
}

std::string PluginPath() {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed =
        QDir::cleanPath(bin + "/" VAZOD_PLUGIN_DIR_FROM_BIN "/libvazod_saidas.so");
    if (QFileInfo::exists(installed)) return installed.toStdString();
    return (bin + "/libvazod_saidas.so").toStdString();
}

} // namespace vazod::host
