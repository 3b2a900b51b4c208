#pragma once
// The title click's view of a TQuery: its SQL lines, replaced in one change (which
// closes the query), and Open.

#include "db/TQuery.h"
#include "forms/TitleClickSort.h"

namespace vazod::saidas {

class TQueryTitleClick final : public TTitleClickQuery {
  public:
    explicit TQueryTitleClick(db::TQuery &query) : query_(query) {}
    std::vector<std::string> SQL() const override { return query_.SQL.Lines(); }
    void SetSQL(const std::vector<std::string> &lines) override;
    void Open() override { query_.Open(); }

  private:
    db::TQuery &query_;
};

} // namespace vazod::saidas
