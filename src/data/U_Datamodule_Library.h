#pragma once
// The library's one non-visual container: the connection every query reaches through
// the alias "Data_Base", the language dispatcher the translatable windows follow, and
// the grid translation switch.

#include <memory>

#include <QObject>

#include "data/DeploymentSettings.h"
#include "db/TDatabase.h"
#include "i18n/GridLocalizer.h"
#include "i18n/LangDispatcher.h"

namespace vazod::saidas {

// A QObject so that the library's application object can own it.
class TDataModule_Library : public QObject {
  public:
    // Creates the components in order and runs DataModuleCreate.
    TDataModule_Library();
    ~TDataModule_Library() override;
    TDataModule_Library(const TDataModule_Library &) = delete;
    TDataModule_Library &operator=(const TDataModule_Library &) = delete;

    i18n::TsiLangDispatcher siLangDispatcher_Main;
    db::TDatabase Database1;
    i18n::TcxLocalizer cxLocalizer;

    // Loads "traducaodevexpress.ini" beside the host executable when it exists.
    void DataModuleCreate();
    // After Database1 opened a connection of its own: role, NLS settings, company.
    void Database1AfterConnect(db::TDatabase &sender);
    // Sets the company of the current connection.
    void SetEmpresa(double codigo_empresa);

  private:
    DeploymentSettings settings_;
};

// The design-time parameter list of Database1 (deployment values filled in).
db::TStrings DesignParams(const DeploymentSettings &settings);

} // namespace vazod::saidas
