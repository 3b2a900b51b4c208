#pragma once
// What every session of the library runs once its connection is open, whoever opened
// it (the data module's Database1AfterConnect, the batch command): the role of the
// library, the NLS parameters, the company of the session.

#include <string>

namespace vazod::saidas {

// SET ROLE RODEV_OZOZ with the deployment's role password. The password is spliced
// into the statement, so only a plain word is accepted.
void EnableLibraryRole(const std::string &rolePassword);
// VAZOD.SET_NLS_PARAMETERS, then VAZOD.RIV_AVOZE.SET_EMPRESA(company).
void StartSession(double company);

} // namespace vazod::saidas
