#include "generator/Customers.h"

#include <array>

#include "generator/CheckDigits.h"
#include "generator/DemoCatalog.h"
#include "routines/DocumentFormats.h"

namespace vazod::hostdb {

namespace {

struct StateWeight {
    std::string_view uf;
    int weight;
};
// Roughly where Brazilian trade happens; every state gets some.
constexpr std::array kStateWeights = {
    StateWeight{"SP", 22}, StateWeight{"MG", 9}, StateWeight{"PR", 9}, StateWeight{"RS", 7},
    StateWeight{"SC", 6},  StateWeight{"RJ", 7}, StateWeight{"GO", 4}, StateWeight{"MS", 6},
    StateWeight{"MT", 5},  StateWeight{"BA", 4}, StateWeight{"PE", 3}, StateWeight{"CE", 3},
    StateWeight{"ES", 2},  StateWeight{"DF", 2}, StateWeight{"PA", 2}, StateWeight{"AM", 1},
    StateWeight{"MA", 1},  StateWeight{"PB", 1}, StateWeight{"RN", 1}, StateWeight{"AL", 1},
    StateWeight{"PI", 1},  StateWeight{"SE", 1}, StateWeight{"TO", 1}, StateWeight{"RO", 1},
    StateWeight{"AC", 1},  StateWeight{"AP", 1}, StateWeight{"RR", 1},
};

std::string Digits(Random &random, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random.Below(10));
    return digits;
}

template <typename Span> std::string_view Pick(Random &random, const Span &items) {
    return items[static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(items.size())))];
}

std::string_view WeightedState(Random &random) {
    int total = 0;
    for (const StateWeight &s : kStateWeights)
        total += s.weight;
    std::int64_t pick = random.Below(total);
    for (const StateWeight &s : kStateWeights) {
        if ((pick -= s.weight) < 0) return s.uf;
    }
    return "SP";
}

Customer MakeCustomer(Random &random, std::string_view uf) {
    Customer c;
    c.uf = std::string(uf);
    c.company = random.Chance(700);
    if (c.company) {
        c.nome = std::string(Pick(random, CompanyNameStarts())) + " " +
                 std::string(Pick(random, Surnames())) + " " +
                 std::string(Pick(random, CompanySuffixes()));
        c.cpfCnpj = CnpjWithCheckDigits(Digits(random, 8) + "0001");
        c.rgInscricao = Digits(random, StateRegistrationDigits(uf));
    } else {
        c.nome = std::string(Pick(random, FirstNames())) + " " +
                 std::string(Pick(random, Surnames())) + " " +
                 std::string(Pick(random, Surnames()));
        c.cpfCnpj = CpfWithCheckDigits(Digits(random, 9));
        if (random.Chance(500)) c.rgInscricao = Digits(random, 9);
    }
    return c;
}

} // namespace

CustomerPool::CustomerPool(Random &random, std::size_t size) {
    // A few in every state, the rest where trade is.
    for (const StateWeight &s : kStateWeights) {
        for (int i = 0; i < 4; ++i)
            customers_.push_back(MakeCustomer(random, s.uf));
    }
    while (customers_.size() < size)
        customers_.push_back(MakeCustomer(random, WeightedState(random)));
}

const Customer &CustomerPool::InState(Random &random, std::string_view uf, bool companyOnly) const {
    // Start at a random place and take the first that fits.
    std::size_t start =
        static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(customers_.size())));
    for (std::size_t i = 0; i < customers_.size(); ++i) {
        const Customer &c = customers_[(start + i) % customers_.size()];
        if (c.uf == uf && (c.company || !companyOnly)) return c;
    }
    return Any(random, companyOnly);
}

const Customer &CustomerPool::Any(Random &random, bool companyOnly) const {
    std::size_t start =
        static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(customers_.size())));
    for (std::size_t i = 0; i < customers_.size(); ++i) {
        const Customer &c = customers_[(start + i) % customers_.size()];
        if (c.company || !companyOnly) return c;
    }
    return customers_[start];
}

} // namespace vazod::hostdb
