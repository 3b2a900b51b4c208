#pragma once
// Invoices for the XML benchmarks, made in the run (never stored in the
// repository): authorised NF-e 4.00 (nfeProc) of one issuer, shaped like the real
// ones of a wholesaler (the fields a real invoice carries, its signature and
// certificate, the protocol), 5 to 10 KB each, every one with its own key, number,
// recipient, items and values, and the ICMS, IPI and totals adding up.

#include <cstdint>
#include <string>

namespace vazod::bench {

inline constexpr const char *kCorpusIssuer = "34128745000152"; // CNPJ of the issuer (SP)

// Invoice number `n` (1, 2, ...), issued on a day of March 2026.
std::string MakeInvoice(std::int64_t n);

} // namespace vazod::bench
