#pragma once
// DBSync: the library starts working on the host's connection, with the host's
// parameters, exception handler and interface language.

#include <string>

struct vazod_dbe_conn;

namespace vazod::saidas {

void SynchroniseWithHost(vazod_dbe_conn *hostHandle);

// A LANGUAGE value as a language number: 1 when it is empty or not an integer.
int LanguageNumber(const std::string &value);

} // namespace vazod::saidas
