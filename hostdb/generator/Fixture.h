#pragma once
// The fixture stand-in: the reference rows and a handful of documents of November
// 2011 with round amounts, so that tests can assert the register's totals. The
// figures below are what the outputs register of that month must print.
//
// Company 1 (SP, subject to IPI): ten records: seven documents (one with two
// CFOPs, one with two ICMS rates in one CFOP, ICMS-ST, a 5929 NF-e whose accounting
// value is not added, a 5922 billing whose 5116 delivery (NF 1007) is shown under
// it, a cancelled and a denied one) and three voided NF-e ranges ("1008 a 1010",
// "1011", series 2 "7"); a fiscal coupon, voids of series 5 and 6 and one without
// protocol are left out; one document on 31/10 and one on 01/12. NF 1002 (RJ,
// CFOPs 6101 and 6102) carries no order category.
// Companies 3 and 7 (PR, consolidated): eight records, among them an NFC-e, a
// return of purchase in series 3, voided NFC-e "3002" and "3005 a 3007" and the
// NF-e 203 voided by a point of sale.
// Company 2 (MS): two documents, one with Fundersul 380.00.
// Company 5 (MG): one document with ICMS-ST. Company 4: no movement.
// Company 6: one document; the default user may not see company 6.

#include <filesystem>
#include <string_view>

#include "generator/RowInserter.h"

namespace vazod::hostdb::fixture {

inline constexpr int kYear = 2011, kMonth = 11; // the period: 01/11/2011 to 30/11/2011
inline constexpr std::string_view kRolePassword = "FIXTURE_ROLE_PASSWORD";

struct BookTotals {
    int totalNotas; // records of the register, voids included
    double valorContabil, baseCalculoIcms, valorIcms, valorIcmsIsentas, valorIcmsOutras;
    double baseCalculoIpi, vlrIpiItem, valorIpiIsentas, valorIpiOutras;
};

inline constexpr BookTotals kCompany1 = {10,      6534.60, 4500.00, 660.00, 200.00,
                                         2334.60, 4000.00, 250.00,  700.00, 2000.00};
inline constexpr BookTotals kCompanies3And7 = {8,       7588.00, 5596.67, 799.40, 683.33,
                                               1308.00, 0,       0,       0,      0};
inline constexpr BookTotals kCompany2 = {2,        164000.00, 135000.00, 16200.00, 0,
                                         29000.00, 0,         0,         0,        0};
inline constexpr BookTotals kCompany5 = {1, 6163.68, 5574.00, 1003.32, 0, 589.68, 0, 0, 0, 0};

// ICMS-ST of company 5 in the period (CFOP 5403).
inline constexpr double kCompany5StBase = 7956.00, kCompany5St = 589.68;
// Fundersul of company 2's document 301.
inline constexpr double kCompany2Fundersul = 380.00;

// Writes the fixture's documents and voids (the reference rows are written apart).
void WriteFixtureDocuments(Loader &db);

} // namespace vazod::hostdb::fixture
