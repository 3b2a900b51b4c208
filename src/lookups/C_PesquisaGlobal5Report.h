#pragma once
// TF_PesquisaGlobal5Report: the multi-selection lookup of report parameters. The
// library makes its shared instance at load; its window and list logic grow here.

#include "ui/Form.h"

namespace vazod::saidas {

class TF_PesquisaGlobal5Report : public ui::TForm {
  public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};

} // namespace vazod::saidas
