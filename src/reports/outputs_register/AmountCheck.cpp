#include "outputs_register/AmountCheck.h"

#include <cmath>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/FieldLookup.h"
#include "db/TDataSet.h"

namespace vazod::saidas {
namespace {

// Far above any document's amount, far below where a double loses its cents.
constexpr double kLargestAmount = 1e15;

bool IsAmount(double number) {
    return std::isfinite(number) && std::fabs(number) < kLargestAmount;
}

bool IsAmount(const core::Variant &value) {
    if (value.IsNull() || value.IsEmpty()) return true;
    double number = 0;
    if (value.Type() == core::VarType::OleStr) {
        if (!core::TryStrToFloat(value.AsString(), number)) return false;
    } else {
        number = value.AsFloat();
    }
    return IsAmount(number);
}

} // namespace

void CheckAmounts(const db::TDataSet &record, db::FieldLookup &columns,
                  const db::TDataSet &registerRecord) {
    if (!record.Active() || record.IsEmpty() || record.Eof()) return;
    const std::vector<const db::TField *> &fields = columns.Fields(record);
    for (size_t i = 0; i < fields.size(); ++i) {
        const db::TField *field = fields[i];
        if (!field) continue;
        // A number as stored needs no conversion: most values of every record.
        if (const std::optional<double> number = field->StoredNumber(); number && IsAmount(*number))
            continue;
        std::string shown;
        try {
            const core::Variant value = field->AsVariant();
            if (IsAmount(value)) continue;
            shown = value.AsString();
        } catch (const core::EConvertError &e) { // a text in a numeric column
            shown = e.what();
        }
        throw core::Exception("Valor inválido em " + columns.Name(i) + " (" + shown + "), " +
                              DocumentName(registerRecord) +
                              ": o livro não é impresso com um valor que não é quantia.");
    }
}

std::string DocumentName(const db::TDataSet &r) {
    auto text = [&r](const char *column) {
        const db::TField *field = r.FindField(column);
        return field ? field->AsString() : std::string();
    };
    return "documento " + text("DOCUMENTO") + ", série " + text("SERIE") + ", de " +
           text("DATA_EMISSAO");
}

} // namespace vazod::saidas
