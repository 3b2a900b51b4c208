#pragma once
// The buyers of the demo documents: companies and people across the states, more of
// them where the demo companies are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/Random.h"

namespace vazod::hostdb {

struct Customer {
    std::string nome;
    std::string cpfCnpj; // digits, valid check digits
    std::optional<std::string> rgInscricao;
    std::string uf;
    bool company = true;
};

class CustomerPool {
  public:
    CustomerPool(Random &random, std::size_t size);

    // A customer of the state, or any when the state has none; `companyOnly` skips people.
    const Customer &InState(Random &random, std::string_view uf, bool companyOnly = false) const;
    const Customer &Any(Random &random, bool companyOnly = false) const;

  private:
    std::vector<Customer> customers_;
};

} // namespace vazod::hostdb
