// wm_concat(x): the group's non-NULL values joined by commas. Oracle gives no order;
// the values here come out sorted (numbers by value, then text), which is also what
// Oracle's wm_concat(distinct x) shows, since DISTINCT sorts them.

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "dbe/sqlite/compat/Functions.h"
#include "dbe/sqlite/compat/OracleText.h"

namespace vazod::dbe::sqlite {

namespace {

struct Item {
    bool isNumber;
    double number;
    std::string text;
};

struct WmConcatState {
    std::vector<Item> *items;
};

void WmConcatStep(sqlite3_context *ctx, int, sqlite3_value **argv) {
    auto *state =
        static_cast<WmConcatState *>(sqlite3_aggregate_context(ctx, sizeof(WmConcatState)));
    if (!state) return sqlite3_result_error_nomem(ctx);
    auto text = ValueText(argv[0], NlsOf(ctx));
    if (!text) return;
    if (!state->items) state->items = new (std::nothrow) std::vector<Item>;
    if (!state->items) return sqlite3_result_error_nomem(ctx);
    const int type = sqlite3_value_type(argv[0]);
    const bool isNumber = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    state->items->push_back({isNumber, isNumber ? sqlite3_value_double(argv[0]) : 0.0, *text});
}

void WmConcatFinal(sqlite3_context *ctx) {
    auto *state = static_cast<WmConcatState *>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->items) return sqlite3_result_null(ctx);
    std::vector<Item> &items = *state->items;
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        if (a.isNumber != b.isNumber) return a.isNumber;
        return a.isNumber ? a.number < b.number : a.text < b.text;
    });
    std::string out;
    for (const Item &i : items)
        out += (out.empty() ? "" : ",") + i.text;
    delete state->items;
    state->items = nullptr;
    ResultText(ctx, out);
}

} // namespace

void RegisterAggregateFunctions(sqlite3 *db, CompatState *state) {
    AddAggregate(db, state, "ora_wm_concat", 1, WmConcatStep, WmConcatFinal);
}

} // namespace vazod::dbe::sqlite
