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

std::optional<InvalidAmount> FindInvalidAmount(const db::TDataSet &record,
                                               db::FieldLookup &columns) {
    if (!record.Active() || record.IsEmpty() || record.Eof()) return std::nullopt;
    const std::vector<const db::TField *> &fields = columns.Fields(record);
    for (size_t i = 0; i < fields.size(); ++i) {
        const db::TField *field = fields[i];
        if (!field) continue;
        // A number as stored needs no conversion: most values of every record.
        if (const std::optional<double> number = field->StoredNumber(); number && IsAmount(*number))
            continue;
        try {
            const core::Variant value = field->AsVariant();
            if (IsAmount(value)) continue;
            return InvalidAmount{columns.Name(i), value.AsString()};
        } catch (const core::EConvertError &e) { // a text in a numeric column
            return InvalidAmount{columns.Name(i), e.what()};
        }
    }
    return std::nullopt;
}

std::string InvalidAmountMessage(const InvalidAmount &invalid, const std::string &where) {
    return "Valor inválido em " + invalid.column + " (" + invalid.shown + "), " + where +
           ": o livro não é impresso com um valor que não é quantia.";
}

void CheckAmounts(const db::TDataSet &record, db::FieldLookup &columns,
                  const db::TDataSet &registerRecord) {
    if (const auto invalid = FindInvalidAmount(record, columns))
        throw core::Exception(InvalidAmountMessage(*invalid, DocumentName(registerRecord)));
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
