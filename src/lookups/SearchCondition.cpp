/*
 * Edits a statement held as a list of lines, using two marker comments to find where the condition
 * and the order begin. The Replace functions cut out the earlier section before writing the new
 * one, so repeated searches and title clicks do not pile up.
 */
#include "lookups/SearchCondition.h"

#include "core/Text.h"

namespace vazod::saidas {

std::string QuotedName(const std::string &name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

std::string SqlLiteral(const std::string &text) {
    return core::QuotedStr(text);
}

std::string Predicado(const std::string &operador, const std::string &valor) {
    const std::string v = core::Trim(valor);
    if (operador == "Contendo") return "LIKE " + SqlLiteral("%" + v + "%") + " ";
    if (operador == "Iniciado") return "LIKE " + SqlLiteral(v + "%") + " ";
    if (operador == "Finalizado") return "LIKE " + SqlLiteral("%" + v) + " ";
    return operador + " " + SqlLiteral(v) + " ";
}

int LastLineWith(const db::TStrings &sql, const char *marker) {
    int last = -1;
    // Scans to the end because the caller's statement comes first and could hold the marker text
    // too.
    for (int i = 0; i < sql.Count(); ++i)
        if (sql[i].find(marker) != std::string::npos) last = i;
    return last;
}

void ReplaceConditionLine(db::TStrings &sql, const std::string &conditionLine) {
    int w = LastLineWith(sql, kWhereMarker);
    int o = LastLineWith(sql, kOrderByMarker);
    if (w < 0) {
        w = o >= 0 ? o : sql.Count(); // no condition yet: it goes before the order
    } else {
        if (o < w) o = sql.Count(); // no order after the condition: the rest is the condition
        for (int i = w; i < o; ++i)
            sql.Delete(w);
    }
    sql.Insert(w, kWhereMarker);
    sql.Insert(w + 1, conditionLine);
}

void ReplaceOrderLine(db::TStrings &sql, const std::string &fieldName) {
    const int o = LastLineWith(sql, kOrderByMarker);
    if (o >= 0)
        while (sql.Count() > o)
            sql.Delete(o);
    sql.Add(kOrderByMarker);
    sql.Add("ORDER BY " + QuotedName(fieldName));
}

} // namespace vazod::saidas
