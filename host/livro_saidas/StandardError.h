#pragma once
// Lines on standard error that never stop the run: once a write fails (a closed pipe,
// a full disk) progress is no longer written; messages are still tried.

#include <cstddef>
#include <string>

namespace vazod::saidas::batch {

// A message line ("páginas: 12", an error).
void Say(const std::string &line);
// On a terminal, while the queries run before page 1 (a long period takes seconds):
// "consultando o banco de dados...", until the page count replaces it.
void ShowQuerying();
// Pages made so far: rewritten in place on a terminal, every 100th page otherwise.
void ShowProgress(int pages);
// The last count, on a line of its own.
void EndProgress(int pages);
// Work counted against a total ("XML lidos: 120 de 4.000"): rewritten in place on a
// terminal, every `every`th and the last otherwise. A total of 0: not known yet
// (the count alone is shown; the last call gives the total).
void ShowCount(const std::string &what, std::size_t done, std::size_t total, std::size_t every);

} // namespace vazod::saidas::batch
