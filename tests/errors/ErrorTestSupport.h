#pragma once
// Shared by the error tests and the screenshot tool: queueing accounting
// inconsistencies on the session, as the online accounting does before it fails.

#include <string>

namespace vazod::saidas::test {

class HostSession;

struct Inconsistency {
    int empresa;
    std::string data; // dd/mm/yyyy
    int chave;
    std::string especie, documento, descricao;
};

// Queues `row` on the connection of "Data_Base" (recorded by grava_inconsistencia).
void QueueInconsistency(HostSession &session, const Inconsistency &row);

// "palavra007" for 7.
std::string NumberedWord(int i);
// "palavra001 palavra002 ...": `words` distinct words, 11 characters each with its blank.
std::string NumberedWords(int words);

} // namespace vazod::saidas::test
