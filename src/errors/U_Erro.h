#pragma once
// TF_Erro: the library's error window. Its Translate method is the application's
// exception handler once the host has handed its connection over. For now it shows
// the error's message in a plain error box; the full dialog (the database's user
// text, copyable technical details, the accounting inconsistencies) grows here.

#include <exception>

#include "ui/Form.h"

namespace vazod::saidas {

class TF_Erro : public ui::TForm {
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // Shows `e` to the user; a silent abort shows nothing.
    void Translate(const std::exception &e);
};

} // namespace vazod::saidas
