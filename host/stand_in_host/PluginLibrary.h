#pragma once
// libvazod_saidas.so loaded with dlopen and its exports resolved with dlsym, the way
// the host system loads its plug-ins: nothing of the plug-in is linked in.

#include <string>

#include "vazod/saidas.h"

namespace vazod::host {

class PluginLibrary {
  public:
    // Loads `path`; raises std::runtime_error with dlerror()'s text when the library
    // or one of its exports cannot be found.
    explicit PluginLibrary(const std::string &path);
    // Unloads the library.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    decltype(&::DBSync) DBSync = nullptr;
    decltype(&::Ex_F_Relatorio_Saida_Icms_Ipi) Ex_F_Relatorio_Saida_Icms_Ipi = nullptr;
    decltype(&::LibExit) LibExit = nullptr;
    decltype(&::vazod_saidas_last_error) LastError = nullptr;

  private:
    void *handle_ = nullptr;
};

// Path of the plug-in: where an installed tree puts it (VAZOD_PLUGIN_DIR_FROM_BIN,
// "../lib/<multiarch>/vazod" from the commands' folder), else beside this program's
// executable, as a build tree has it.
std::string PluginPath();

} // namespace vazod::host
